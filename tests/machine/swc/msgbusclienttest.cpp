// The sewing controller's bus client on a sewing thread: the paced snapshot
// and parameter publication under the manual tick, the forced and hot
// notifications, the collapsed recalculation requests, and the load, save and
// reset requests with their refusals while the machine runs.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "msbi/cmsgsewloadandinsertcombination.h"
#include "msbi/cmsgsewloadcombinationandreplacepattern.h"
#include "msbi/cmsgsewremovepatternfromcombination.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsgsewsavestitchsettings.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/nullsystem.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cstitchmanager.h"
#include "swc/cswchelper.h"
#include "swc/cswcmsgbusclient.h"
#include "swc/cswcoperations.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "swci/cmsgswcloadnewcombination.h"
#include "symi/isystemmgr.h"
#include "nullprocessor.h"
#include "nullsewingcontroller.h"

namespace swc_tests {

namespace {

using Strings = std::vector<std::string>;

// A bus that only records who subscribes.
class BusClientBus : public MSBI::IMsgBus, public MSBI::IMsgBusMGR {
public:
    // Reports every message as not sent. No test here depends on a message leaving through the
    // bus; incoming requests are handed straight to the client or sent through typed senders.
    bool sendMsg(MSBI::IMsg*) override { return false; }
    // Only the priority goes into the log, so a test sees when and how the client subscribed,
    // while the handler itself is not kept and can never be called back from here.
    void subscribeMsgHandler(MSBI::IMsgHandler*, int32_t priority) override {
        log.add("subscribe " + std::to_string(priority));
    }
    void unsubscribeMsgHandler(MSBI::IMsgHandler*) override { log.add("unsubscribe"); }
    // The same object serves as manager and as bus, so registering this one instance is enough for
    // a client that asks the manager for its bus.
    MSBI::IMsgBus* getMsgBus() override { return this; }
    uint32_t getDefaultPriority() const override { return 1; }
    void doCreateSubSystem() override {}
    void doInitialize(SYMI::CConfirmationTokenPtr) override {}
    bool doReadConfiguration() override { return true; }
    bool doResolveRelations() override { return true; }
    void doTerminate() override {}
    msgitest::Log<std::string> log;
};

// Records what the bus client asks of the controller; reports the machine
// running when told to.
class BusClientController : public NullSewingController {
public:
    bool isMachineRunning() override { return running; }
    void stopParameterChangedQueue() override { log.add("stopQueue"); }
    void restartParameterChangedQueue() override { log.add("restartQueue"); }
    // Logs the pattern and drops the second argument. The timed, forced and hot snapshots all show
    // up as "snapshot -1", so a test tells them apart by what it did just before, not by the
    // entry.
    bool modifySnapShot(int32_t pattern, double) override {
        log.add("snapshot " + std::to_string(pattern));
        return true;
    }
    void notifyMaxDifferenceCoords(bool flag) override { log.add(flag ? "maxDifference true" : "maxDifference false"); }
    bool isMultiPatternMoveActive() override { return asked("multiPatternMove"); }
    bool isCombinationSewable() override { return asked("sewable"); }
    bool isTaperingActive() override { return asked("tapering"); }
    bool isLMSActive() override { return asked("lms"); }
    void disableStart() override { log.add("disableStart"); }
    void enableStart() override { log.add("enableStart"); }
    void refreshSnapShot() override { log.add("refreshSnapShot"); }
    void setRegularSupplierRestartPending(bool pending) override {
        log.add(pending ? "restartPending true" : "restartPending false");
    }
    void updateCurrentStitch(int32_t stitch, bool immediately) override {
        log.add("updateCurrentStitch " + std::to_string(stitch) + (immediately ? " true" : " false"));
    }
    USPI::IUniversalSewingProcessor* getItsIUniversalSewingProcessor() override { return processor; }

    // Logs the question before answering it, so the log shows which questions were put and in what
    // order, whatever the answer. Only the question whose name equals answersTrue gets true, which
    // lets a test block on one condition at a time.
    bool asked(const std::string& what) {
        log.add(what);
        return what == answersTrue;
    }
    bool running = false;
    std::string answersTrue;  // the hot-snapshot question answered true
    // Null unless a test sets it. The factory reset test needs it; the fixture hands the processor
    // to CSwcHelper separately, and that does not fill this pointer.
    USPI::IUniversalSewingProcessor* processor = nullptr;
    msgitest::Log<std::string> log;
};

// Plays a pattern with or without length measuring and records what is written back to it. Input
// 82 exists only while lengthControlMode is at least -1: with -2 the lookup yields an empty
// pointer, with -1 a real parameter holding -1.
class BusClientProcessor : public NullProcessor {
public:
    bool hasLengthMeasuringMode(int32_t) override { return lengthMeasuring; }
    ParameterPtr getControlInputParameter(int32_t id, int32_t, int32_t, int32_t) override {
        if (id != 82 || lengthControlMode < -1) return {};
        return ParameterPtr(new PARI::CParameter(82, new PARI::CVariant(lengthControlMode)));
    }
    // Records id and value as one string, so writing 2 to parameter 82 gives "set 82=2". The value
    // is read from the TEMP layer as a long; the position and the flags are ignored.
    bool setControlLinkValue(ParameterPtr p, const USPI::CUspElementPosition*, bool, bool, bool, bool) override {
        log.add("set " + std::to_string(p->getId()) + "=" +
                std::to_string(p->getValue(PARI::CParameter::TEMP, true)->asLong()));
        return true;
    }
    void setStitchDataSource(int32_t appScope) override { log.add("source " + std::to_string(appScope)); }
    bool lengthMeasuring = false;
    int32_t lengthControlMode = -2;  // below -1: no control input
    msgitest::Log<std::string> log;
};

// The parameters the client publishes.
class BusClientListener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Subscribes in the constructor, so the object has to be created on the thread meant to
    // receive the messages. The fixture therefore builds and destroys it on the "PAR" thread.
    BusClientListener() { subscribeAll(true); }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override { ids.add(m.getKey()); }
    msgitest::Log<int32_t> ids;
};

// Gives each test a started and wired client on its own "SWC" thread, with a listener on a second
// thread. Time moves only through advanceMs, so a test decides exactly when a period expires. The
// log helpers calls and published return only what is new since their last use.
class MsgBusClientFixture : public ::testing::Test {
protected:
    // Order matters: delivery is started and the bus and the processor are registered before the
    // client exists, and the listener is in place before the client can publish. The final drain
    // lets start-up work finish, so a test begins with nothing pending.
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        MSBI::IMsgBusMGR::registerInstance(&bus);
        SWC::CSwcHelper::setUsp(&processor);
        sewing = threads.thread("SWC", 25);
        listenerThread = threads.thread("PAR", 25);
        threads.runOn(listenerThread, [this] { listener = std::make_unique<BusClientListener>(); });
        threads.runOn(sewing, [this] {
            stitchManager = std::make_unique<SWC::CStitchManager>(sewing);
            operations = std::make_unique<SWC::CSwcOperations>(&controller);
            client = std::make_unique<SWC::CSwcMsgBusClient>(sewing);
            // Started before the three setters run, so starting must get by without the stitch
            // manager, the operations and the controller. The result is kept in a member because
            // the check is made in a test body, outside this lambda.
            started = client->startBehavior();
            // The core wires the client after starting it.
            client->setItsCStitchManager(stitchManager.get());
            client->setOperations(operations.get());
            client->setItsISewingController(&controller);
        });
        threads.drain();
    }
    // Takes things down against the order of use. The client goes first because it was given plain
    // pointers to the operations and the stitch manager. The processor and the bus are fixture
    // members, so their global registrations are cleared only after the objects that may use them
    // are gone.
    void TearDown() override {
        threads.runOn(sewing, [this] {
            // A test may end with the bus still allowed. Disallowing here, on the sewing thread,
            // ends the subscription before the handler is destroyed; a test that already did so
            // skips it.
            if (client->isMsgBusAllowed()) client->disallowMsgBus();
            client.reset();
            operations.reset();
            stitchManager.reset();
        });
        threads.runOn(listenerThread, [this] { listener.reset(); });
        threads.drain();
        SWC::CSwcHelper::setUsp(nullptr);
        MSBI::IMsgBusMGR::clearInstance();
    }

    // Runs a function on the client's thread and then drains, so that messages it caused are
    // handled too. Tests pass lambdas that capture locals by reference and read them afterwards,
    // which relies on the function having finished when this returns.
    template <class F>
    void onSewing(F fn) {
        threads.runOn(sewing, fn);
        threads.drain();
    }
    // One step of the manual tick stands for 10 ms, so 110 gives 11 steps. The division drops a
    // remainder: 333 would give 33 steps, or 330 ms, which is why the tests use multiples of ten
    // around a period.
    void advanceMs(uint32_t ms) {
        for (uint32_t i = 0; i < ms / 10; ++i) threads.advance(1);
        threads.drain();
    }
    // Queues a change but lets no time pass, so nothing is published until a period expires or a
    // notification is forced. The value 1.0 is arbitrary, as the listener records only ids. The id
    // is narrowed to 16 bits and must stay below 65536.
    void addParameter(int32_t id) {
        onSewing([&] {
            client->addChangedParameter(MMU::CRcPtr<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(1.0f))));
        });
    }
    // What the controller was asked since the last call.
    Strings calls() {
        Strings all = controller.log.values();
        Strings fresh(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end());
        // Remembers how far the log has been read. With three entries already seen and two added,
        // the next call returns just those two and moves the mark to five. Calling it without
        // using the result discards whatever came before the step under test.
        seen = all.size();
        return fresh;
    }
    // Works like calls but on the listener's log with its own mark, because the two logs grow
    // independently and reading one must not skip entries of the other.
    std::vector<int32_t> published() {
        std::vector<int32_t> all = listener->ids.values();
        std::vector<int32_t> fresh(all.begin() + static_cast<std::ptrdiff_t>(publishedSeen), all.end());
        publishedSeen = all.size();
        return fresh;
    }

    // Members are built in this order and destroyed in reverse, so the system double and the
    // threads outlive everything that is declared after them.
    testsupport::NullSystemMGR system;
    msgitest::Threads threads;
    BusClientBus bus;
    OMThread* sewing = nullptr;
    OMThread* listenerThread = nullptr;
    BusClientController controller;
    BusClientProcessor processor;
    std::unique_ptr<BusClientListener> listener;
    std::unique_ptr<SWC::CStitchManager> stitchManager;
    std::unique_ptr<SWC::CSwcOperations> operations;
    std::unique_ptr<SWC::CSwcMsgBusClient> client;
    bool started = false;
    size_t seen = 0;
    size_t publishedSeen = 0;
};

}  // namespace

using SwcMsgBusClientTest = MsgBusClientFixture;

// 320 ms stays short of the 333 ms period and must leave the controller alone; 20 ms more pass it.
// One expiry then brings both the snapshot and the waiting parameters, in the order they were
// added.
TEST_F(SwcMsgBusClientTest, StandingItRefreshesTheSnapshotAndPublishesEvery333Ms) {
    ASSERT_TRUE(started);
    EXPECT_STREQ(client->getStateName(), "SnapshotEnabled");
    EXPECT_TRUE(client->isMsgBusHandlingEnabled());
    addParameter(327);
    addParameter(553);
    calls();
    testsupport::TraceCapture capture;
    // The publication trace is expected at info level, so the threshold is set for this test and
    // reset at the end, which keeps the setting from leaking into later tests.
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    advanceMs(320);
    EXPECT_TRUE(calls().empty());
    advanceMs(20);
    EXPECT_EQ(calls(), (Strings{"snapshot -1"}));
    EXPECT_EQ(published(), (std::vector<int32_t>{327, 553}));
    EXPECT_TRUE(capture.contains("Parameters published with 2 elements"));
    // The timer runs again; an empty set publishes nothing.
    advanceMs(340);
    EXPECT_EQ(calls(), (Strings{"snapshot -1"}));
    EXPECT_TRUE(published().empty());
    EXPECT_EQ(capture.count("Parameters published with"), 1);
    SWC::trace.source().resetThreshold();
}

// The running state has its own shorter period, and its expiry publishes without touching the
// snapshot. Stopping enters the standing state afresh, so its full period counts from that moment.
TEST_F(SwcMsgBusClientTest, RunningItOnlyPublishesParametersEvery100Ms) {
    onSewing([&] { client->notifyMachineStarted(); });
    EXPECT_STREQ(client->getStateName(), "SnapshotDisabled");
    addParameter(17);
    calls();
    advanceMs(110);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(published(), (std::vector<int32_t>{17}));
    onSewing([&] { client->notifyMachineStopped(); });
    EXPECT_STREQ(client->getStateName(), "SnapshotEnabled");
    advanceMs(340);
    EXPECT_EQ(calls(), (Strings{"snapshot -1"}));
}

// The 400 ms cover one standing period, whose expiry does nothing and starts no new timer.
// Enabling alone does not start one either, as 700 ms, more than two periods, show. Parameter 17
// is kept all the while and goes out 100 ms after the next state is entered.
TEST_F(SwcMsgBusClientTest, WithHandlingDisabledTheTimeoutIsLostUntilTheStateIsEnteredAgain) {
    onSewing([&] { client->disableMsgBusHandling(); });
    EXPECT_EQ(calls(), (Strings{"stopQueue"}));
    addParameter(17);
    advanceMs(400);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(published().empty());
    onSewing([&] { client->enableMsgBusHandling(); });
    EXPECT_EQ(calls(), (Strings{"restartQueue"}));
    advanceMs(700);
    EXPECT_TRUE(calls().empty());  // no timer is running
    onSewing([&] { client->notifyMachineStarted(); });
    advanceMs(110);
    EXPECT_EQ(published(), (std::vector<int32_t>{17}));
}

// No time is advanced here, so whatever appears comes from the forced call alone. Standing gives
// snapshot and parameters, running gives parameters only. With handling disabled the call has no
// effect, and parameter 69 stays unpublished.
TEST_F(SwcMsgBusClientTest, ForcedNotificationsFollowTheStateAndNeedHandlingEnabled) {
    addParameter(17);
    calls();
    onSewing([&] { client->forceNotification(); });
    EXPECT_EQ(calls(), (Strings{"snapshot -1"}));
    EXPECT_EQ(published(), (std::vector<int32_t>{17}));
    onSewing([&] { client->notifyMachineStarted(); });
    addParameter(43);
    onSewing([&] { client->forceNotification(); });
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(published(), (std::vector<int32_t>{43}));
    onSewing([&] {
        client->disableMsgBusHandling();
        client->addChangedParameter(
            MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(69, new PARI::CVariant(int32_t{1}))));
        client->forceNotification();
    });
    EXPECT_EQ(calls(), (Strings{"stopQueue"}));
    EXPECT_TRUE(published().empty());
}

TEST_F(SwcMsgBusClientTest, RecalculationRequestsCollapseIntoOneWithTheirOr) {
    const std::vector<std::vector<bool>> cases = {{false, true, false}, {false, false, false}, {true}};
    onSewing([&] { client->notifyMachineStarted(); });
    for (const std::vector<bool>& flags : cases) {
        calls();
        bool any = false;
        // All flags of a case are set inside one call, so the drain comes after the last of them.
        // Setting them in separate calls would drain in between and could produce one notification
        // each. For false, true, false the single result is true.
        onSewing([&] {
            for (bool flag : flags) {
                client->setRecalculateMaxDifferenceCoords(flag);
                any = any || flag;
            }
        });
        EXPECT_EQ(calls(), (Strings{any ? "maxDifference true" : "maxDifference false"}));
        // Back in the state that was active, with its timer running.
        EXPECT_STREQ(client->getStateName(), "SnapshotDisabled");
    }
    // Checks that the detour left the timer alive: after three rounds of requests a new parameter
    // still goes out within the running period.
    addParameter(17);
    advanceMs(110);
    EXPECT_EQ(published(), (std::vector<int32_t>{17}));
}

TEST_F(SwcMsgBusClientTest, TheHotSnapshotNeedsTheFlagAStandingMachineAndNoneOfTheFourStates) {
    // Absolute coordinates while the snapshot is enabled, or without the hot flag: not taken.
    onSewing([&] { client->allowMsgBus(333, 100, false); });
    calls();
    onSewing([&] { client->notifyAbsoluteCoordsActive(); });
    onSewing([&] { client->notifyMachineStarted(); });
    onSewing([&] { client->notifyAbsoluteCoordsActive(); });
    EXPECT_TRUE(calls().empty());
    // The hot flag is given only when the bus is allowed, so the bus is disallowed and allowed
    // again to change it. The client stays in the state entered by the start notification, while
    // the controller still reports a standing machine; the hot snapshot needs both.
    onSewing([&] {
        client->disallowMsgBus();
        client->allowMsgBus(333, 100, true);
    });
    calls();
    testsupport::TraceCapture capture;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    onSewing([&] { client->notifyAbsoluteCoordsActive(); });
    EXPECT_EQ(calls(), (Strings{"multiPatternMove", "sewable", "tapering", "lms", "snapshot -1"}));
    EXPECT_TRUE(capture.contains(
        "snapshot   forceHotSnapshotNotification()   myNotificationTimeOutSnapShotDisabledValue = 100"));
    // Even when the first question already blocks, the other three are still asked, so the
    // expected list holds all four names each time. What shows the refusal is the absent "snapshot
    // -1" at the end.
    for (const char* blocking : {"multiPatternMove", "sewable", "tapering", "lms"}) {
        controller.answersTrue = blocking;
        onSewing([&] { client->notifyAbsoluteCoordsActive(); });
        EXPECT_EQ(calls(), (Strings{"multiPatternMove", "sewable", "tapering", "lms"})) << blocking;
    }
    SWC::trace.source().resetThreshold();
}

TEST_F(SwcMsgBusClientTest, AllowingSubscribesAndEnablesTheSewingTypesDisallowingNotifiesLast) {
    // The first number is the standing period and the second the running one. The 1 in the
    // subscription entry equals the default priority the bus double reports.
    onSewing([&] { client->allowMsgBus(500, 200, false); });
    EXPECT_TRUE(client->isMsgBusAllowed());
    EXPECT_EQ(bus.log.values(), (Strings{"subscribe 1"}));
    // The range reaches past both ends of the enabled block to catch types switched on by mistake.
    // Enabled are 24 to 26 and 28 to 32; type 27 lies inside the block but stays off.
    for (uint32_t type = 20; type <= 34; ++type) {
        const bool expected = (type >= 24 && type <= 32) && type != 27;
        EXPECT_EQ(client->isEnabled(type), expected) << type;
    }
    // The periods given are used from the next entry on.
    onSewing([&] { client->notifyMachineStarted(); });
    addParameter(17);
    // With the 200 ms given above, 110 ms must publish nothing although the default running period
    // would have expired. Another 100 ms bring the total to 210 and the parameter out.
    advanceMs(110);
    EXPECT_TRUE(published().empty());
    advanceMs(100);
    EXPECT_EQ(published(), (std::vector<int32_t>{17}));

    addParameter(43);
    calls();
    // No time passes between adding parameter 43 and this call, so its publication comes from
    // disallowing itself and not from the timer. Without that last notification a pending change
    // would be lost to the listeners.
    onSewing([&] { client->disallowMsgBus(); });
    EXPECT_FALSE(client->isMsgBusAllowed());
    EXPECT_EQ(published(), (std::vector<int32_t>{43}));
    EXPECT_EQ(bus.log.values(), (Strings{"subscribe 1", "unsubscribe"}));
}

TEST_F(SwcMsgBusClientTest, LoadRequestsWhileTheMachineRunsAreRefusedWithAWarning) {
    // Only the controller's answer is changed; the client is not told of a start and remains in
    // its standing state. The refusals therefore rest on isMachineRunning, not on the client's own
    // state.
    controller.running = true;
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader> noReader;
    struct Case {
        const char* warning;
        std::function<void()> request;
    };
    const Case cases[] = {
        {" << LoadAndInsertCombination >>  NOT allowed in running mode --> ignored!!!",
         [&] { client->dispatchMsg(new MSBI::CMsgSewLoadAndInsertCombination(noReader, 1)); }},
        {" << LoadAndReplacePattern >>  NOT allowed in running mode --> ignored!!!",
         [&] { client->dispatchMsg(new MSBI::CMsgSewLoadCombinationAndReplacePattern(noReader, 1)); }},
        {" << RemovePatternFromCombination >>  NOT allowed in running mode --> ignored!!!",
         [&] { client->dispatchMsg(new MSBI::CMsgSewRemovePatternFromCombination(1)); }},
        {" << LoadNewCombination >>  NOT allowed in running mode --> ignored!!!",
         [&] {
             SWCI::CMsgSWCLoadNewCombination message(noReader);
             client->onMsgSWCLoadNewCombination(message);
         }},
    };
    // Each request must leave the controller's log empty, so the refusal has to come before the
    // start is disabled or the queue stopped. Handling must also still be enabled afterwards.
    for (const Case& c : cases) {
        calls();
        testsupport::TraceCapture capture;
        onSewing(c.request);
        EXPECT_TRUE(capture.contains(c.warning)) << c.warning;
        EXPECT_TRUE(calls().empty()) << c.warning;
        EXPECT_TRUE(client->isMsgBusHandlingEnabled());
    }
    // A reset of the stitch settings is refused silently.
    testsupport::TraceCapture capture;
    onSewing([&] { client->dispatchMsg(new MSBI::CMsgSewResetStitchSettings(1, 1)); });
    EXPECT_TRUE(calls().empty());
    EXPECT_FALSE(capture.contains("NOT allowed"));
}

TEST_F(SwcMsgBusClientTest, AStandingMachineLoadsWithTheHandlingAndTheStartHeldMeanwhile) {
    const MMU::CRcPtr<SDDI::CDeviceCatalogReader> noReader;
    calls();
    onSewing([&] { client->dispatchMsg(new MSBI::CMsgSewRemovePatternFromCombination(1)); });
    // The holds are nested: the start is disabled first and enabled last, with the parameter queue
    // stopped and restarted inside. The restart of the regular supplier is marked pending before
    // the queue runs again.
    EXPECT_EQ(calls(), (Strings{"disableStart", "stopQueue", "restartPending true", "restartQueue", "enableStart"}));
    testsupport::TraceCapture capture;
    SWC::trace.source().setThreshold(TCSI::TL_INFO);
    // The typed request, from the sewing UI's thread.
    threads.runOn(listenerThread, [&] {
        SWCI::CMsgSWCLoadNewCombination::CMsgSWCLoadNewCombinationSender sender;
        sender.send(noReader);
    });
    threads.drain();
    // The stitch manager could not load it: the start stays disabled.
    EXPECT_EQ(calls(), (Strings{"stopQueue", "refreshSnapShot", "restartPending true", "restartQueue"}));
    EXPECT_TRUE(capture.contains(" Combination changed due to \"MsgSewLoadNewCombination\""));
    SWC::trace.source().resetThreshold();
    onSewing([&] { client->dispatchMsg(new MSBI::CMsgSewSaveStitchSettings()); });
    // Saving holds only the start; the parameter queue keeps running and no snapshot is refreshed.
    EXPECT_EQ(calls(), (Strings{"disableStart", "enableStart"}));
}

TEST_F(SwcMsgBusClientTest, AResetReappliesTheLengthControlModeOfALengthMeasuringPattern) {
    struct Case {
        bool lengthMeasuring;
        int32_t mode;  // below -1: the control input is missing
        Strings processorCalls;
    };
    // Nothing is written without length measuring, without the input, or when the input holds -1.
    // Mode 3 is written back as 2, while mode 4 is written back unchanged.
    const Case cases[] = {
        {false, 3, {}}, {true, -2, {}}, {true, -1, {}}, {true, 3, {"set 82=2"}}, {true, 4, {"set 82=4"}},
    };
    for (const Case& c : cases) {
        processor.lengthMeasuring = c.lengthMeasuring;
        processor.lengthControlMode = c.mode;
        // The processor's log grows across the cases, so its size is noted first and only the
        // entries after it are compared.
        const size_t before = processor.log.size();
        calls();
        onSewing([&] { client->dispatchMsg(new MSBI::CMsgSewResetStitchSettings(0, 1)); });
        const Strings all = processor.log.values();
        EXPECT_EQ(Strings(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.processorCalls);
        EXPECT_EQ(calls(), (Strings{"updateCurrentStitch -1 false", "refreshSnapShot"}));
    }
}

TEST_F(SwcMsgBusClientTest, AFactoryResetHandsTheScopeToTheProcessor) {
    // Makes the controller hand out the processor; otherwise it returns null and the scope could
    // not be recorded. The 7 sent as scope must arrive unchanged as "source 7".
    controller.processor = &processor;
    threads.runOn(listenerThread, [] {
        PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactorySender sender;
        sender.send(7);
    });
    threads.drain();
    EXPECT_EQ(processor.log.values(), (Strings{"source 7"}));
    EXPECT_EQ(calls(), (Strings{"updateCurrentStitch -1 false", "refreshSnapShot"}));
}

}  // namespace swc_tests
