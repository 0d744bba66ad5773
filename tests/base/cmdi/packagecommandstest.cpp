// Commands of other packages run by the engine: the sub-mode lookup (symi) and
// the power-down command (pdoi) with a fake power-down observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/ccmdsession.h"
#include "cmditestsupport.h"
#include "framework/omthread.h"
#include "pdoi/ccmdpdopowerdown.h"
#include "pdoi/ipowerdownobserver.h"
#include "pdoi/ipowerdownobservermgr.h"
#include "sym/csystemmgr.h"
#include "symi/ccmdsymgetsubmodestringtoid.h"

namespace cmdi_tests {

using namespace CMDI;
using cmditest::CCmdTest;
using cmditest::ExecuterClient;

namespace {

class FakeObserver : public PDOI::IPowerDownObserver {
public:
    bool registerPowerDown(PDOI::IPowerDownCB* callback) override {
        std::lock_guard<std::mutex> lock(mutex_);
        callbacks_.push_back(callback);
        std::stable_sort(callbacks_.begin(), callbacks_.end(), [](PDOI::IPowerDownCB* a, PDOI::IPowerDownCB* b) {
            return a->getPriority() < b->getPriority();
        });
        ++registrations;
        return true;
    }
    bool unregisterPowerDown(PDOI::IPowerDownCB* callback) override {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = std::find(callbacks_.begin(), callbacks_.end(), callback);
        if (it != callbacks_.end()) callbacks_.erase(it);
        ++unregistrations;
        return true;
    }
    std::vector<PDOI::IPowerDownCB*> callbacks() {
        std::lock_guard<std::mutex> lock(mutex_);
        return callbacks_;
    }
    // The observer's power-down handling, here on the calling thread.
    void powerDown() {
        for (PDOI::IPowerDownCB* callback : callbacks()) callback->onPowerDown();
    }
    int registrations = 0;
    int unregistrations = 0;

private:
    std::mutex mutex_;
    std::vector<PDOI::IPowerDownCB*> callbacks_;
};

class FakeObserverMGR : public PDOI::IPowerDownObserverMGR {
public:
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    PDOI::IPowerDownObserver* getPowerDownObserver() override { return &observer; }
    FakeObserver observer;
};

std::string wrap(const std::string& commands) {
    return "<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>";
}

class PackageCommands : public testing::Test {
protected:
    void SetUp() override {
        SYMI::CCmdSYMGetSubModeStringToId::registerCreator();
        PDOI::CCmdPDOPowerDown::registerCreator();
        thread = threads.thread("Scripts");
        CCmdTest::journal().clear();
    }

    CCmdExecuter* make(const std::string& text) {
        CCmdExecuter* executer = nullptr;
        threads.runOn(thread, [&] { executer = new CCmdExecuter(nullptr); });
        EXPECT_TRUE(executer->loadString(text));
        return executer;
    }

    cmditest::Threads threads;
    OMThread* thread = nullptr;
};

}  // namespace

TEST_F(PackageCommands, SubModeNamesBecomeNumbersInAVariable) {
    const struct {
        const char* name;
        double id;
        bool succeeds;
    } cases[] = {
        {"Default", 0, true},        {"UserEmbroidery", 132, true}, {"OilHook", 162, true},
        {"LAST_SUBMODE", -1, false}, {"idle", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture trace;
        ExecuterClient client;
        CCmdExecuter* executer = make(wrap(std::string("<Element v=\"CCmdSYMGetSubModeStringToId\"><SubMode>") +
                                           c.name + "</SubMode><Id>mode</Id></Element>"));
        executer->run(&client, false);
        threads.drain();
        EXPECT_EQ(c.succeeds ? 1 : 0, client.successes.load());
        EXPECT_EQ(c.succeeds ? 0 : 1, client.failures.load());
        double value = 99;
        ASSERT_NE(nullptr, executer->getSession()->getVariableContext(false));
        EXPECT_TRUE(executer->getSession()->getVariableContext(false)->getVariable("mode", value));
        EXPECT_EQ(c.id, value);
        executer->terminate();
        threads.drain();
        EXPECT_EQ(!c.succeeds, trace.contains(std::string("CCmdSYMGetSubModeStringToId: SubMode: ") + c.name +
                                              " is not valid SubMode!"))
            << trace.text();
    }
}

TEST_F(PackageCommands, PowerDownCommandWaitsForThePowerDownObserver) {
    // Without a power-down observer manager the command never ends by itself.
    {
        ExecuterClient client;
        CCmdExecuter* executer = make(wrap("<Element v=\"CCmdPDOPowerDown\"/>"));
        executer->run(&client, false);
        threads.drain();
        threads.advance(5);
        EXPECT_EQ(0, client.successes.load() + client.failures.load());
        executer->terminate();
        threads.drain();
    }

    SYM::CSystemMGR::createInstance();
    auto* manager = new FakeObserverMGR();  // the system manager's runner owns it
    manager->registerWithThreadManager();
    PDOI::IPowerDownObserverMGR::setInstance(manager);
    FakeObserver& observer = manager->observer;

    // Without "Commands": succeeds at power-down; the script's end unregisters it.
    {
        ExecuterClient client;
        CCmdExecuter* executer = make(wrap("<Element v=\"CCmdPDOPowerDown\"><Priority>7</Priority></Element>"));
        executer->run(&client, true);
        threads.drain();
        ASSERT_EQ(1u, observer.callbacks().size());
        EXPECT_EQ(7u, observer.callbacks()[0]->getPriority());
        EXPECT_EQ(thread, observer.callbacks()[0]->getThread());
        EXPECT_EQ(0, client.successes.load());
        observer.powerDown();
        threads.drain();
        EXPECT_EQ(1, client.successes.load());
        EXPECT_TRUE(observer.callbacks().empty());
    }
    // With a child: ends with the child's result.
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        CCmdTest::journal().clear();
        ExecuterClient client;
        CCmdExecuter* executer =
            make(wrap("<Element v=\"CCmdPDOPowerDown\"><Commands v=\"CCmdTest\"><Text>child</Text>"
                      "<Mode>" +
                      std::to_string(mode) + "</Mode></Commands></Element>"));
        executer->run(&client, true);
        threads.drain();
        EXPECT_EQ(1u, observer.callbacks().size());
        EXPECT_EQ(1u, observer.callbacks()[0]->getPriority()) << "the default priority";
        EXPECT_TRUE(CCmdTest::journal().empty()) << "the child waits for power-down";
        observer.powerDown();
        threads.drain();
        EXPECT_EQ(std::vector<std::string>{"child"}, CCmdTest::journal());
        EXPECT_EQ(mode == 0 ? 1 : 0, client.successes.load());
        EXPECT_EQ(mode == 0 ? 0 : 1, client.failures.load());
    }
    // Cancelled before power-down: unregistered, and a late power-down changes nothing.
    {
        ExecuterClient client;
        CCmdExecuter* executer = make(wrap("<Element v=\"CCmdPDOPowerDown\"/>"));
        executer->run(&client, false);
        threads.drain();
        ASSERT_EQ(1u, observer.callbacks().size());
        PDOI::IPowerDownCB* command = observer.callbacks()[0];
        const int unregistrations = observer.unregistrations;
        executer->setSessionVariable("$abort", 1);
        threads.drain();
        EXPECT_EQ(1, client.failures.load());
        EXPECT_TRUE(observer.callbacks().empty());
        EXPECT_LT(unregistrations, observer.unregistrations);
        command->onPowerDown();
        threads.drain();
        EXPECT_EQ(0, client.successes.load());
        executer->terminate();
        threads.drain();
    }
    PDOI::IPowerDownObserverMGR::clearInstance();
}

}  // namespace cmdi_tests
