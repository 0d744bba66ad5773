#pragma once
// A fixture for script command tests: working threads on the manual tick, the
// script engine's commands registered, and one script at a time run on the
// thread "Scripts". The commands of a script go into one composite.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "support/scriptoutcome.h"
#include "support/threadrunner.h"

class OMThread;

namespace testsupport {

struct ScriptVariable {
    std::string name;
    double value;
};

class ScriptFixture : public testing::Test {
protected:
    using Outcome = ScriptOutcome;

    // Opens delivery and the message timers, registers the engine's commands
    // and makes the thread "Scripts".
    void SetUp() override;
    // Ends a running script.
    void TearDown() override;

    // Loads the commands as one script, sets the variables and starts it.
    void start(const std::string& commands, const std::vector<ScriptVariable>& variables = {});
    // As start, for a script that may be refused at its loading: false then, and nothing runs.
    bool startIfLoaded(const std::string& commands, const std::vector<ScriptVariable>& variables = {});
    // "ok", "failed" or "running".
    std::string result() const;
    std::string run(const std::string& commands, const std::vector<ScriptVariable>& variables = {});
    // Terminates the script.
    void finish();
    // The session variable of the running or last script; NaN when it has none.
    double variable(const std::string& name);
    void setVariable(const std::string& name, double value);

    msgitest::Threads threads;
    OMThread* scripts = nullptr;
    CMDI::CCmdExecuter* executer = nullptr;
    std::unique_ptr<Outcome> outcome;
};

}  // namespace testsupport
