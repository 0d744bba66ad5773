/*
 * Runs one script at a time on its own thread and reports how it ended. A start terminates any
 * earlier script, wraps the commands in a composite, loads them, sets the variables and runs the
 * script with a fresh outcome as its client. The result is read from that outcome's counts. Calls
 * on the executer go through runOn with the scripts thread.
 */
#include "support/scriptfixture.h"

#include <cmath>

#include "cmdi/ccmdsession.h"
#include "cmdi/cmdiregistration.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"

namespace testsupport {

void ScriptFixture::SetUp() {
    MSGI::IMsgChannel::startDelivery();
    MSGI::CMsgTimer::initTimers();
    // The static's initialiser runs once per process, however many cases set up the fixture.
    static const bool registered = [] {
        CMDI::registerCreators();
        return true;
    }();
    (void)registered;
    scripts = threads.thread("Scripts", 25);
}

void ScriptFixture::TearDown() {
    if (executer != nullptr) finish();
    threads.drain();
}

void ScriptFixture::start(const std::string& commands, const std::vector<ScriptVariable>& variables) {
    ASSERT_TRUE(startIfLoaded(commands, variables));
}

bool ScriptFixture::startIfLoaded(const std::string& commands, const std::vector<ScriptVariable>& variables) {
    if (executer != nullptr) finish();
    // The old outcome is replaced only after its script was terminated, since run was handed its
    // raw pointer.
    outcome = std::make_unique<Outcome>();
    bool loaded = false;
    threads.runOn(scripts, [&] {
        executer = new CMDI::CCmdExecuter(nullptr);
        loaded =
            executer->loadString("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>");
        // A refused script leaves executer set, so the next start or TearDown still terminates it.
        if (!loaded) return;
        for (const ScriptVariable& v : variables)
            executer->getSession()->getVariableContext(true)->setVariable(v.name, v.value);
        executer->run(outcome.get(), false);
    });
    threads.drain();
    return loaded;
}

std::string ScriptFixture::result() const {
    // Success is tested first: one success and one failure read as "ok".
    if (outcome->successes > 0) return "ok";
    if (outcome->failures > 0) return "failed";
    return "running";
}

std::string ScriptFixture::run(const std::string& commands, const std::vector<ScriptVariable>& variables) {
    start(commands, variables);
    return result();
}

void ScriptFixture::finish() {
    threads.runOn(scripts, [this] { executer->terminate(); });
    threads.drain();
    // Cleared so that the same executer is not terminated twice.
    executer = nullptr;
}

double ScriptFixture::variable(const std::string& name) {
    double value = std::nan("");
    threads.runOn(scripts, [&] {
        if (auto* variables = executer->getSession()->getVariableContext(false)) variables->getVariable(name, value);
    });
    return value;
}

void ScriptFixture::setVariable(const std::string& name, double value) {
    threads.runOn(scripts, [&] { executer->getSession()->getVariableContext(true)->setVariable(name, value); });
}

}  // namespace testsupport
