/*
 * Builds the surroundings in which script commands are tested: framework, thread manager, message
 * timers, named threads, a temporary working folder and a recording command. A function reaches a
 * thread as a RunEvent sent to the Runner bound to that thread, which calls it and signals the
 * flag runOn waits for. Timer ticks are given by the test through advance or tickOnly, and drain
 * dispatches the events they cause. The journal of executed commands is shared by all tests of the
 * process, so a test that compares it clears it first.
 */
#include "cmditestsupport.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#include "cmdi/ccmdcomposite.h"
#include "cmdi/cmdiregistration.h"
#include "cmdi/icmdfactory.h"
#include "framework/exf.h"
#include "framework/omevent.h"
#include "framework/omreactive.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msgi/cmsgtimer.h"
#include "msgi/cmytimerfactory.h"
#include "msgi/imsgchannel.h"
#include "platform/eventflag.h"
#include "platform/thread.h"
#include "seri/csimpleattribute.h"
#include "seri/csimpleoptionalattribute.h"
#include "seri/isercontext.h"
#include "support/servicetable.h"
#include "support/testentry.h"
#include "support/tracecapture.h"
#include "fatal/assertionfailed.h"
#include "thm/cthreadmgr.h"

namespace cmditest {

namespace {

// Googletest calls SetUp before the first test and not per test, so the creators are in place
// before a script is loaded. An entry that does not use this support registers nothing.
class CommandEnvironment : public testing::Environment {
public:
    void SetUp() override {
        if (!testsupport::entryUses("cmditestsupport")) return;
        CMDI::registerCreators();
        CCmdTest::registerCreator();
    }
};

// Googletest takes ownership of the environment. The variable exists so that its initialiser runs
// during static initialisation, before the tests start.
[[maybe_unused]] const testing::Environment* const gEnvironment =
    testing::AddGlobalTestEnvironment(new CommandEnvironment);

// 7001 is the type Runner::takeEvent checks before its cast; both places must change together.
struct RunEvent : public OMEvent {
    explicit RunEvent(std::function<void()> f) : OMEvent(7001), fn(std::move(f)) {}
    std::function<void()> fn;
};

std::mutex gJournalMutex;

}  // namespace

class Runner : public OMReactive {
public:
    explicit Runner(OMThread* thread) : OMReactive(thread) {}
    int takeEvent(IExfEvent* event) override {
        if (!event->isTypeOf(7001)) return OMReactive::takeEvent(event);
        static_cast<RunEvent*>(event)->fn();
        return Consumed;
    }
};

uint32_t currentThreadId() { return platform::Thread::currentId(); }

Threads::Threads() {
    // The tick factory is set before the harness is made, and the message timers are initialised
    // last, when framework and thread manager exist.
    EXF::setTickTimerFactory(&MSGI::CMyTimerFactory::instance());
    harness_ = std::make_unique<testsupport::FrameworkHarness>();
    THM::CThreadMgr::createInstance();
    MSGI::IMsgChannel::startDelivery();
    MSGI::CMsgTimer::initTimers();
}

Threads::~Threads() {
    // Pending events are dispatched while their runners still exist. Owners are then unregistered
    // while the manager is alive; those in left_ are skipped because leave has already
    // unregistered them.
    drain();
    runners_.clear();
    for (auto& owner : owners_) THM::CThreadMgr::instance()->unregisterThreadOwner(owner.get());
    THM::CThreadMgr::destroyInstance();
    harness_->end();
}

OMThread* Threads::thread(const std::string& name) {
    owners_.push_back(std::make_unique<Owner>(name));
    THM::CThreadMgr::instance()->registerThreadOwner(owners_.back().get());
    OMThread* thread = owners_.back()->getThread();
    // Keyed by thread, which is how runOn finds the runner. A thread not obtained here makes
    // runners_.at throw.
    runners_[thread] = std::make_unique<Runner>(thread);
    return thread;
}

void Threads::leave(OMThread* thread) {
    for (auto it = owners_.begin(); it != owners_.end(); ++it) {
        if ((*it)->getThread() != thread) continue;
        THM::CThreadMgr::instance()->unregisterThreadOwner(it->get());
        // The owner object is kept alive although it is unregistered, and its runner stays in
        // runners_, so runOn still works for this thread. An unknown thread falls through the loop
        // unchanged.
        left_.push_back(std::move(*it));
        owners_.erase(it);
        return;
    }
}

void Threads::runOn(OMThread* thread, testsupport::FunctionRef fn) {
    // Shared with the event, so the flag still exists if the wait gives up after 10 seconds and
    // the function runs later.
    auto done = std::make_shared<platform::EventFlag>();
    auto* event = new RunEvent([fn, done] {
        fn();
        done->signal();
    });
    ASSERT_TRUE(runners_.at(thread)->send(event));
    ASSERT_EQ(platform::EventFlag::kSignalled, done->wait(10000)) << "thread did not run the function";
}

void Threads::drain() {
    // Completions hop between threads: a few passes reach quiet.
    for (int i = 0; i < 4; ++i) harness_->drain();
}

void Threads::advance(uint32_t ticks) {
    for (uint32_t i = 0; i < ticks; ++i) {
        // One tick at a time, so a time-out armed by a handler during the drain counts from the
        // tick that caused it.
        harness_->advance(1);
        drain();
    }
}

WorkingFolder::WorkingFolder() {
    char buf[PATH_MAX];
    oldCwd_ = getcwd(buf, sizeof buf) ? buf : ".";
    root_ = dir_.path() + "/AppData";
    ::mkdir(root_.c_str(), 0755);
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.path() + "/prog"));
}

WorkingFolder::~WorkingFolder() {
    FSAI::IAbstractFactory::deleteInstance();
    if (chdir(oldCwd_.c_str()) != 0) {
    }
}

void WorkingFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
    out << bytes;
}

void WorkingFolder::shell(const std::string& command) const {
    // With && the command does not run in another folder when the cd fails. A non-zero exit status
    // fails the test.
    const std::string full = "cd '" + root_ + "' && " + command + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(full.c_str()), 0) << command;
}

void Callback::onFailed() {
    // Stored before the count is raised, so a reader that sees the new count also sees the thread
    // it came from.
    lastOsThread = currentThreadId();
    ++failures;
}

void Callback::onSuccessful() {
    lastOsThread = currentThreadId();
    ++successes;
}

namespace {
CMDI::ICmd* createTest() { return new CCmdTest(); }
}  // namespace

void CCmdTest::registerCreator() { CMDI::ICmdFactory::getInstance().registerCreator("CCmdTest", &createTest); }

std::vector<std::string>& CCmdTest::journal() {
    static std::vector<std::string> entries;
    return entries;
}

void CCmdTest::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleOptionalAttribute<int32_t> modeAttribute("Mode", &mode, 0);
    SERI::CSimpleOptionalAttribute<int32_t> timeoutAttribute("TimeoutMs", &timeoutMs, 0);
    SERI::CSimpleOptionalAttribute<int32_t> valueAttribute("Value", &value, 0);
    SERI::CSimpleOptionalAttribute<uint32_t> countAttribute("Count", &count, 0);
    SERI::CSimpleOptionalAttribute<bool> flagAttribute("Flag", &flag, false);
    SERI::CSimpleOptionalAttribute<std::string> textAttribute("Text", &text, std::string());
    // The order of these calls is the order of the attributes in the command's trace text.
    context.addSimpleAttribute(modeAttribute);
    context.addSimpleAttribute(timeoutAttribute);
    context.addSimpleAttribute(valueAttribute);
    context.addSimpleAttribute(countAttribute);
    context.addSimpleAttribute(flagAttribute);
    context.addSimpleAttribute(textAttribute);
}

void CCmdTest::execute() {
    ++executions;
    executeOsThread = currentThreadId();
    {
        // Held for the append alone and released before the command ends or waits below.
        std::lock_guard<std::mutex> lock(gJournalMutex);
        journal().push_back(text);
    }
    switch (mode) {
        case 0:
            succeed();
            break;
        case 1:
            logError("asked to fail", 2);
            fail();
            break;
        case 2:
            waitFor(timeoutMs);
            break;
        case 4:
            waitFor(timeoutMs);
            // The second call meets a time-out that is already armed; the tests expect the first
            // one to stay in force.
            waitFor(10);
            break;
        case 5:
            waitFor(timeoutMs);
            succeed();
            break;
        default:
            break;
    }
}

void CCmdTest::onTimeout() {
    ++timeouts;
    succeed();
}

}  // namespace cmditest
