// Moves of the main shaft on the authored emulated machine with the authored
// configuration and a manual tick: the start gating, moves to windows, free
// runs, stops, the blocking controller and the exception consumer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "ums/cblockingcontroller.h"
#include "ums/cdrive.h"
#include "ums/cexceptionconsumer.h"
#include "ums/cmanager2encoder.h"
#include "ums/cmintimemanager.h"
#include "ums/cmovetowindowfasthandler.h"
#include "umsi/cmsgumsmovetowindowfast.h"
#include "ums/cpositioncontroller.h"
#include "ums/cspeeddistancemanager.h"
#include "ums/cwindowencodermanager.h"
#include "exmi/ctqx_threadwatchdogdeadlinemissed.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"
#include "ussi/cmsgussset.h"
#include "ussi/cmsgussstate.h"
#include "ussom2/cuppershaftsecurity.h"
#include "cmdi/ccmdexecuter.h"
#include "umsi/ccmdumscheckdrivestate.h"
#include "umsi/ccmdumsdisablestart.h"
#include "umsi/ccmdumsmovetowindow.h"
#include "umsi/ccmdumsbeforestart.h"
#include "umsi/ccmdumscheckdrivedisable.h"
#include "umsi/ccmdumscheckresult.h"
#include "umsi/ccmdumslockdrive.h"
#include "umsi/ccmdumspositionsetmaxspeed.h"
#include "umsi/ccmdumsstartmovetowindow.h"
#include "ussi/ccmdusscheckset.h"
#include "ussi/ccmdusscheckstate.h"
#include "umstestsupport.h"

namespace ums_tests {

using namespace UMS;

namespace {

struct Result {
    int32_t id;
    int32_t state;
    int32_t reason;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Result& r) {
    return out << "{" << r.id << ", " << r.state << ", " << r.reason << "}";
}

// The requester: sends moves and start disables, collects the answers.
class Client : public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
               public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
               public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender,
               public USSI::CMsgUSSState::CMsgUSSStateSender,
               public UMSI::CMsgUMSDriveState::CMsgUMSDriveStateReceiver,
               public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
               public USSI::CMsgUSSSet::CMsgUSSSetReceiver {
public:
    void onMsgUMSDisableStartResult(const UMSI::CMsgUMSDisableStartResult& m) override {
        disableAnswers.add(m.getState());
    }
    void onMsgUSSSet(const USSI::CMsgUSSSet& m) override { holds.add(m.getActivate()); }
    msgitest::Log<int32_t> disableAnswers;
    msgitest::Log<bool> holds;
    void onMsgUMSResult(const UMSI::CMsgUMSResult& m) override {
        results.add({m.getId(), m.getState(), m.getReason()});
    }
    void onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& m) override { driveStates.add(m.getState()); }
    msgitest::Log<Result> results;
    msgitest::Log<int32_t> driveStates;
};

// A participant of the before-start confirmation that answers when told.
class Participant : public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver {
public:
    void onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart&) override { ++asked; }
    std::atomic<int> asked{0};
};

class PositionTest : public ::testing::Test {
protected:
    virtual std::string windowText() { return testsupport::authoredText("UMS_WindowEncoderManager1.xml"); }
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        user_ = threads_.thread("MAC", 25);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "MainShaftBlocked_In",
                                     "MainMotorOverload_In", "doMainMotorDirection"});
        threads_.runOn(user_, [&] { client_ = std::make_unique<Client>(); });
        threads_.runOn(ums_, [&] {
            windows_ = std::make_unique<CWindowEncoderManager>(ums_);
            controller_ = std::make_unique<CPositionController>(ums_);
            drive_ = std::make_unique<CDrive>(ums_);
            minTime_ = std::make_unique<CMinTimeManager>(ums_);
            controller_->setManager(windows_.get());
            controller_->setDrive(drive_.get());
            controller_->setMinTimeManager(minTime_.get());
            drive_->setPositionController(controller_.get());
            minTime_->setPositionController(controller_.get());
            windows_->setMinTimeCB(minTime_->getMinTimeCB());
            drive_->resolveRelations();
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CDrive1.xml"), *drive_));
            ASSERT_TRUE(testsupport::loadText(testsupport::kDriveSpeedConversion, *drive_));
            ASSERT_TRUE(testsupport::loadText(windowText(), *windows_));
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CPositionController1.xml"), *controller_));
            ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("UMS_CMinTimeManager1.xml"), *minTime_));
            drive_->initialize(token());
            windows_->initialize(token());
            controller_->initialize(token());
            ASSERT_TRUE(drive_->startBehavior());
            ASSERT_TRUE(controller_->startBehavior());
            ASSERT_TRUE(minTime_->startBehavior());
        });
        threads_.drain();
        setSecurity(true);
    }
    void TearDown() override {
        threads_.runOn(user_, [&] {
            client_.reset();
            participant_.reset();
        });
        threads_.runOn(ums_, [&] {
            minTime_->setPositionController(nullptr);
            drive_->setPositionController(nullptr);
            controller_.reset();
            drive_.reset();
            windows_->setMinTimeCB(nullptr);
            for (const auto& [name, window] : windows_->getWindows()) window->setMinTimeCB(nullptr);
            minTime_.reset();
            windows_.reset();
        });
        machine_.reset();
        threads_.drain();
        IOPI::IIOPointMGR::deleteInstance();
    }
    void setSecurity(bool active) {
        threads_.runOn(user_, [&] { client_->CMsgUSSStateSender::send(active); });
        threads_.drain();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }
    PFE::CExpression* top(const char* name) { return machine_->top(name); }
    void step(int n) { machine_->step(n); }
    void setItem(const char* key, double value) { machine_->setItem(key, value); }
    int32_t move(const std::string& window, int32_t direction, uint32_t rotations, uint32_t speed,
                 bool softStop = false) {
        uint32_t id = 0;
        threads_.runOn(user_, [&] {
            id = client_->CMsgUMSMoveToWindowSender::send(window, softStop, direction, rotations, speed);
        });
        threads_.drain();
        return static_cast<int32_t>(id);
    }
    void disable(bool set) {
        threads_.runOn(user_, [&] { client_->CMsgUMSDisableStartSender::send(set); });
        threads_.drain();
    }
    uint32_t digital(const char* name) {
        uint32_t value = 0;
        IOPI::IDigitalInput::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint(name))->getValue(value);
        return value;
    }
    uint32_t position() {
        uint32_t p = 0;
        windows_->getPosition(p);
        return p;
    }
    bool inWindow(const char* name) { return windows_->getWindows().at(name)->isInWindow(); }
    std::vector<Result> results() { return client_->results.values(); }
    // Ticks until the request has its final answer (at most limit ticks).
    void runUntilDone(int32_t id, int limit) {
        for (int i = 0; i < limit; ++i) {
            auto r = results();
            if (!r.empty() && r.back().id == id && r.back().state != 1) return;
            step(1);
        }
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* user_ = nullptr;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    umstest::Outcome outcome_;
    std::unique_ptr<Client> client_;
    std::unique_ptr<Participant> participant_;
    std::unique_ptr<CWindowEncoderManager> windows_;
    std::unique_ptr<CPositionController> controller_;
    std::unique_ptr<CDrive> drive_;
    std::unique_ptr<CMinTimeManager> minTime_;
};

}  // namespace

TEST_F(PositionTest, RequestsThatDoNotTurnTheShaftAreAnsweredAtOnce) {
    EXPECT_EQ(outcome_.failed, 0);
    const int32_t stop = move("STOP", 0, 0, 600);
    const int32_t soft = move("STOP", 0, 0, 600, true);
    // The shaft stands in the top window: Rotations 0 there is nothing to do.
    const int32_t inside = move("USC_NeedleStopTop", 1, 0, 600);
    const int32_t unknown = move("NoSuchWindow", 1, 0, 600);
    EXPECT_EQ(results(), (std::vector<Result>{{stop, 0, 0}, {soft, 0, 5}, {inside, 0, 0}, {unknown, -1, 4}}));
    EXPECT_EQ(drive_->getTargetSpeed(), 0u);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForCommand);
}

TEST_F(PositionTest, TheGatesRefuseAStartWithoutTouchingTheDrive) {
    disable(true);
    const int32_t disabled = move("USC_NeedleStopBottom", 1, 0, 600);
    disable(false);
    setSecurity(false);
    const int32_t insecure = move("USC_NeedleStopBottom", 1, 0, 600);
    setSecurity(true);
    threads_.runOn(ums_, [&] {
        CCVI::CMsgCCVConditionSetResult result("UMS", false);
        controller_->getExceptionConsumer()->onMsgCCVConditionSetResult(result);
    });
    testsupport::TraceCapture trace;
    const int32_t conditions = move("USC_NeedleStopBottom", 1, 0, 600);
    EXPECT_EQ(results(), (std::vector<Result>{{disabled, -1, 4}, {insecure, -1, 5}, {conditions, -1, 6}}));
    EXPECT_TRUE(trace.contains("Main Motor Blocked: No Position Change"));
    step(40);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_EQ(position(), 0u);
}

TEST_F(PositionTest, AMoveToAWindowStopsInsideIt) {
    const int32_t id = move("USC_NeedleStopBottom", 1, 0, 600);
    step(1);  // the minimum-time manager's wait of 0 ms
    EXPECT_EQ(controller_->getState(), CPositionController::waitForWindowReached);
    runUntilDone(id, 300);
    EXPECT_EQ(results(), (std::vector<Result>{{id, 1, 0}, {id, 0, 0}}));
    step(20);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom")) << position();
    EXPECT_EQ(client_->driveStates.values(), (std::vector<int32_t>{1, 0}));
    EXPECT_FALSE(USSI::CMsgUSSSet::getLastActivate());
}

TEST_F(PositionTest, TheShorterWayAndPassesThroughTheWindow) {
    // From 0 the bottom window (68..75) is 68 forward and 69 back: forward.
    const int32_t shorter = move("USC_NeedleStopBottom", 0, 0, 600);
    runUntilDone(shorter, 300);
    step(20);
    EXPECT_EQ(drive_->getDirection(), 1);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));
    // Rotations 1 from inside: one full turn, stopping at the next entry.
    const int32_t turn = move("USC_NeedleStopBottom", 1, 1, 600);
    runUntilDone(turn, 400);
    step(20);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));
    // Rotations 2 from outside passes the window once: move to the top first.
    const int32_t top = move("USC_NeedleStopTop", 1, 0, 600);
    runUntilDone(top, 400);
    step(20);
    const int32_t twice = move("USC_NeedleStopBottom", 1, 2, 600);
    runUntilDone(twice, 600);
    step(20);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));
    EXPECT_EQ(results(), (std::vector<Result>{{shorter, 1, 0},
                                              {shorter, 0, 0},
                                              {turn, 1, 0},
                                              {turn, 0, 0},
                                              {top, 1, 0},
                                              {top, 0, 0},
                                              {twice, 1, 0},
                                              {twice, 0, 0}}));
}

TEST_F(PositionTest, AFreeRunTurnsAtItsRampUntilTheNextCommand) {
    const int32_t run = move("", 1, 20, 600);
    step(30);  // the drive's change of direction at its first start
    step(10);  // +20 rpm per 20 ms
    EXPECT_LT(digital("diSpeed2"), 300u);
    step(60);
    EXPECT_EQ(digital("diSpeed2"), 600u);
    const int32_t stop = move("STOP", 0, 0, 0);
    step(20);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_EQ(results(), (std::vector<Result>{{run, 1, 0}, {run, -1, 3}, {stop, 0, 0}}));
    EXPECT_EQ(controller_->getState(), CPositionController::waitForCommand);
}

TEST_F(PositionTest, AStopWhileTheConfirmationIsPendingAnswersBoth) {
    threads_.runOn(user_, [&] {
        participant_ = std::make_unique<Participant>();
        participant_->enable();
    });
    const int32_t first = move("USC_NeedleStopBottom", 1, 0, 600);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForImmediatelyBeforeStart);
    EXPECT_EQ(participant_->asked.load(), 1);
    const int32_t stop = move("STOP", 0, 0, 0);
    EXPECT_EQ(results(), (std::vector<Result>{{first, -1, 3}, {stop, 0, 0}}));
    // A denial of the next request ends it as finished, without motion.
    const int32_t second = move("USC_NeedleStopBottom", 1, 0, 600);
    threads_.runOn(user_, [&] { participant_->deny(); });
    threads_.drain();
    EXPECT_EQ(results().back(), (Result{second, 0, 0}));
    // A confirmation lets the next one start.
    const int32_t third = move("USC_NeedleStopBottom", 1, 0, 600);
    threads_.runOn(user_, [&] { participant_->confirm(); });
    threads_.drain();
    step(1);
    EXPECT_EQ(results().back(), (Result{third, 1, 0}));
}

TEST_F(PositionTest, ABlockedShaftIsReportedAndAnExceptionStopsTheMove) {
    setItem("MainShaftBlocked_In", 1);
    testsupport::TraceCapture trace;
    const int32_t id = move("USC_NeedleStopBottom", 1, 0, 600);
    step(590);
    EXPECT_EQ(trace.count("Main Motor Blocked: No Position Change"), 0);
    step(20);
    EXPECT_EQ(trace.count("Main Motor Blocked: No Position Change"), 1);
    // The exception reaches the consumer, which stops the move.
    threads_.runOn(ums_, [&] { controller_->getExceptionConsumer()->handleTQX_MainDriveBlocked(nullptr); });
    threads_.drain();
    EXPECT_EQ(results(), (std::vector<Result>{{id, 1, 0}, {id, -1, 6}}));
    EXPECT_EQ(drive_->getTargetSpeed(), 0u);
}

namespace {

// A window whose place, limit and minimum time the test sets.
class FakeWindow : public CManager2Encoder {
public:
    FakeWindow(const char* name, uint32_t maxSpeed, bool useBrake, bool inside, uint32_t minTimeUs = 0)
        : maxSpeed(maxSpeed) {
        name_ = name;
        useBrake_ = useBrake;
        inWindow_ = inside;
        minTimeUs_ = minTimeUs;
    }
    void init(CWindowEncoderManager*, const std::string&) override {}
    uint32_t getMaxSpeed() const override { return maxSpeed; }
    void onEdge(int32_t, bool) override {}
    void addCallback(CWindowCB* callback, bool) override { callbacks_.push_back({callback, false}); }
    bool removeCallback(CWindowCB* callback) override {
        return std::erase_if(callbacks_, [callback](const auto& e) { return e.first == callback; }) > 0;
    }
    const char* getClassName() override { return "FakeWindow"; }
    void describeAttributes(SERI::ISerContext&) override {}
    void enter(bool inside) {
        inWindow_ = inside;
        notifyCallbacks(inside, 1);
    }
    uint32_t maxSpeed;
};

}  // namespace

TEST_F(PositionTest, TheMinimumTimeManagerLimitsTheSpeedByItsWindows) {
    FakeWindow fast("Fast", 300, false, false);
    FakeWindow slow("Slow", 200, true, false);
    FakeWindow tooSlow("TooSlow", 50, true, false, 400000);
    threads_.runOn(ums_, [&] {
        minTime_->resetTempStop();
        EXPECT_EQ(controller_->getWindowControlLimit(), CPositionController::kNoLimit);
        minTime_->addWindow(&fast);
        minTime_->addWindow(&slow);
        minTime_->addWindow(&slow);
        bool brake = false;
        EXPECT_EQ(minTime_->calcMaxSpeed(brake), 200u);
        EXPECT_TRUE(brake);
        minTime_->onNewTimeSet(&slow);
        EXPECT_EQ(controller_->getWindowControlLimit(), 200);
        // Below MinSpeed: a temporary stop that holds the drive in its window.
        minTime_->addWindow(&tooSlow);
        minTime_->onNewTimeSet(&tooSlow);
        EXPECT_EQ(minTime_->getTempStopCount(), 1u);
        EXPECT_EQ(controller_->getWindowControlLimit(), 70);
        tooSlow.enter(true);
        EXPECT_EQ(controller_->getWindowControlLimit(), 0);
    });
    step(41);  // the window's 400 ms
    threads_.runOn(ums_, [&] {
        EXPECT_EQ(controller_->getWindowControlLimit(), 70);
        tooSlow.maxSpeed = 100;
        minTime_->onNewTimeSet(&tooSlow);
        EXPECT_EQ(minTime_->getTempStopCount(), 0u);
        EXPECT_EQ(controller_->getWindowControlLimit(), 100);
        minTime_->removeWindow(&tooSlow);
        minTime_->removeWindow(&slow);
        minTime_->removeWindow(&fast);
    });
    threads_.drain();
}

TEST_F(PositionTest, AStartWaitsForTheMinimumTimeOfTheWindowsTheShaftStandsIn) {
    FakeWindow briefly("Briefly", 10000, false, true, 1500);
    threads_.runOn(ums_, [&] { minTime_->addWindow(&briefly); });
    const int32_t accepted = move("", 1, 20, 300);
    EXPECT_EQ(minTime_->getWaitTimeMs(), 2u);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForMinTimeMgr);
    step(1);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForWindowReached);
    const int32_t stop = move("STOP", 0, 0, 0);
    step(50);

    // Longer than the manager's 5000 ms: refused when they have passed.
    FakeWindow long_("Long", 10000, false, true, 6000000);
    threads_.runOn(ums_, [&] {
        minTime_->removeWindow(&briefly);
        minTime_->addWindow(&long_);
    });
    const int32_t refused = move("", 1, 20, 300);
    step(499);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForMinTimeMgr);
    step(2);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForCommand);
    threads_.runOn(ums_, [&] { minTime_->removeWindow(&long_); });
    EXPECT_EQ(results(), (std::vector<Result>{{accepted, 1, 0}, {accepted, -1, 3}, {stop, 0, 0}, {refused, -1, 4}}));
    EXPECT_EQ(digital("diSpeed2"), 0u);
}

TEST_F(PositionTest, TheSecurityArmedByTheKeyLetsAMovePassAndFallsBackAfterIt) {
    OMThread* uss = threads_.thread("USS", 11);
    std::unique_ptr<USSOM2::CUpperShaftSecurity> security;
    threads_.runOn(uss, [&] {
        security = std::make_unique<USSOM2::CUpperShaftSecurity>(uss);
        security->resolveRelations();
        security->initialize(token());
    });
    threads_.drain();
    step(3);
    EXPECT_EQ(outcome_.failed, 0);
    EXPECT_EQ(digital("diScActivationMainMotor"), 1u);
    EXPECT_FALSE(USSI::CMsgUSSState::getLastActive());
    const int32_t refused = move("USC_NeedleStopBottom", 1, 0, 600);

    // The key reaches its input; 80 ms after the poller saw it the security is active.
    setItem("SCKeySenseActive_In", 1);
    step(3);
    EXPECT_EQ(digital("diScActivationKey"), 1u);
    EXPECT_EQ(security->getState(), USSOM2::CUpperShaftSecurity::waitCTL);
    step(8);
    EXPECT_TRUE(USSI::CMsgUSSState::getLastActive());
    EXPECT_EQ(security->getState(), USSOM2::CUpperShaftSecurity::activate);
    setItem("SCKeySenseActive_In", 0);

    const int32_t passed = move("USC_NeedleStopBottom", 1, 0, 600);
    step(2);
    EXPECT_EQ(security->getState(), USSOM2::CUpperShaftSecurity::hold);
    runUntilDone(passed, 300);
    step(2);
    EXPECT_EQ(security->getState(), USSOM2::CUpperShaftSecurity::waitRetrigger);
    step(45);
    EXPECT_TRUE(USSI::CMsgUSSState::getLastActive());
    step(10);
    EXPECT_FALSE(USSI::CMsgUSSState::getLastActive());
    EXPECT_EQ(security->getState(), USSOM2::CUpperShaftSecurity::inaktiv);
    EXPECT_EQ(results(), (std::vector<Result>{{refused, -1, 5}, {passed, 1, 0}, {passed, 0, 0}}));

    // Armed again without a start, it falls back after 2000 ms.
    setItem("SCKeySenseActive_In", 1);
    step(12);
    EXPECT_TRUE(USSI::CMsgUSSState::getLastActive());
    step(195);
    EXPECT_TRUE(USSI::CMsgUSSState::getLastActive());
    step(10);
    EXPECT_FALSE(USSI::CMsgUSSState::getLastActive());

    threads_.runOn(uss, [&] { security->deinitialize(token()); });
    threads_.drain();
    threads_.runOn(uss, [&] { security.reset(); });
}

namespace {

class ScriptClient : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

std::string element(const std::string& cls, const std::string& body) {
    return "<Element v=\"" + cls + "\">" + body + "</Element>";
}

}  // namespace

TEST_F(PositionTest, ScriptsMoveTheShaftDisableItsStartAndCheckTheStates) {
    static const bool registered = [] {
        UMSI::CCmdUMSMoveToWindow::registerCreator();
        UMSI::CCmdUMSDisableStart::registerCreator();
        UMSI::CCmdUMSCheckDriveState::registerCreator();
        USSI::CCmdUSSCheckState::registerCreator();
        USSI::CCmdUSSCheckSet::registerCreator();
        return true;
    }();
    (void)registered;
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(user_, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    auto run = [&](const std::string& commands, int ticks) {
        ScriptClient client;
        EXPECT_TRUE(
            executer->loadString("<root><CCmdComposite><Commands>" + commands + "</Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        threads_.drain();
        for (int i = 0; i < ticks && client.successes + client.failures == 0; ++i) step(1);
        return client.successes.load() == 1 ? 1 : client.failures.load() == 1 ? -1 : 0;
    };
    const std::string move = element("CCmdUMSMoveToWindow",
                                     "<WindowName>USC_NeedleStopBottom</WindowName><SoftStop>0</SoftStop>"
                                     "<Direction>1</Direction><Rotations>0</Rotations><Speed>600</Speed>"
                                     "<TimeoutMs>-1 </TimeoutMs>");
    EXPECT_EQ(run(element("CCmdUSSCheckState", "<TimeoutMs>0</TimeoutMs><Active>1</Active>") +
                      element("CCmdUSSCheckSet", "<TimeoutMs>0</TimeoutMs><Activate>0</Activate>") +
                      element("CCmdUMSDisableStart", "<Disable>1</Disable>"),
                  5),
              1);
    EXPECT_EQ(run(move, 5), -1);
    // A check waits for its flag: it fails at its time-out, and succeeds when the flag arrives.
    const std::string waitForSet = element("CCmdUSSCheckSet", "<TimeoutMs>100</TimeoutMs><Activate>1</Activate>");
    EXPECT_EQ(run(waitForSet, 20), -1);
    {
        ScriptClient client;
        EXPECT_TRUE(executer->loadString("<root><CCmdComposite><Commands>" + waitForSet +
                                         "</Commands></CCmdComposite></root>"));
        executer->run(&client, false);
        step(2);
        EXPECT_EQ(client.successes + client.failures, 0);
        threads_.runOn(user_, [] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(true); });
        threads_.drain();
        step(1);
        EXPECT_EQ(client.successes.load(), 1);
        threads_.runOn(user_, [] { USSI::CMsgUSSSet::CMsgUSSSetSender().send(false); });
        threads_.drain();
    }
    EXPECT_EQ(run(element("CCmdUMSDisableStart", "<Disable>0</Disable>") + move +
                      element("CCmdUMSCheckDriveState", "<TimeoutMs>0</TimeoutMs><State>0</State>"),
                  300),
              1);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));
    // Without a time-out a move fails after 10 ms unless it has ended by then.
    EXPECT_EQ(run(element("CCmdUMSMoveToWindow",
                          "<WindowName>USC_NeedleStopTop</WindowName><SoftStop>0</SoftStop><Direction>1</Direction>"
                          "<Rotations>0</Rotations><Speed>600</Speed>"),
                  5),
              -1);
    executer->terminate();
    threads_.drain();
}

TEST_F(PositionTest, AFastMoveRunsUntilTheDecelerationWindowThenApproachesSlowly) {
    std::unique_ptr<CMoveToWindowFastHandler> handler;
    std::unique_ptr<UMSI::CMsgUMSMoveToWindowFast::CMsgUMSMoveToWindowFastSender> sender;
    threads_.runOn(ums_, [&] { handler = std::make_unique<CMoveToWindowFastHandler>(); });
    threads_.runOn(user_, [&] {
        sender = std::make_unique<UMSI::CMsgUMSMoveToWindowFast::CMsgUMSMoveToWindowFastSender>();
        sender->send("USC_NeedleStopBottom", false, 1, 2, 900, "MAC_Stitchcounter", 200);
    });
    threads_.drain();
    for (int i = 0; i < 600 && handler->hasJob(); ++i) step(1);
    EXPECT_FALSE(handler->hasJob());
    step(20);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));
    const auto r = results();
    ASSERT_EQ(r.size(), 4u);
    // The fast run, replaced by the approach, which ends in the window.
    EXPECT_EQ(r[0].state, 1);
    EXPECT_EQ(r[1], (Result{r[0].id, -1, 3}));
    EXPECT_EQ(r[2].state, 1);
    EXPECT_EQ(r[3], (Result{r[2].id, 0, 0}));
    threads_.runOn(user_, [&] { sender.reset(); });
    threads_.runOn(ums_, [&] { handler.reset(); });
}

TEST(StartMoveToWindow, TheSliderSpeedRunsFrom100ToTheGivenSpeed) {
    using C = UMSI::CCmdUMSStartMoveToWindow;
    const struct {
        uint32_t speed;
        int32_t percent;
        uint32_t expected;
    } cases[] = {{1000, 50, 550}, {1000, 0, 100}, {1000, 100, 1000}, {50, 80, 100}, {0, 100, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(C::sliderSpeed(c.speed, c.percent), c.expected) << c.speed << " " << c.percent;
}

TEST_F(PositionTest, ScriptsStartMovesTakePartInTheConfirmationAndSetWindowLimits) {
    static const bool registered = [] {
        UMSI::CCmdUMSStartMoveToWindow::registerCreator();
        UMSI::CCmdUMSCheckResult::registerCreator();
        UMSI::CCmdUMSPositionSetMaxSpeed::registerCreator();
        UMSI::CCmdUMSBeforeStart::registerCreator();
        UMSI::CCmdUMSLockDrive::registerCreator();
        UMSI::CCmdUMSCheckDriveDisable::registerCreator();
        return true;
    }();
    (void)registered;
    CMDI::CCmdExecuter* executer = nullptr;
    threads_.runOn(user_, [&] { executer = new CMDI::CCmdExecuter(nullptr); });
    ScriptClient client;
    auto start = [&](const std::string& commands) {
        client.successes = 0;
        client.failures = 0;
        bool loaded = false;
        threads_.runOn(user_, [&] {
            loaded = executer->loadString("<root><CCmdComposite><Commands>" + commands +
                                          "</Commands></CCmdComposite></root>");
        });
        EXPECT_TRUE(loaded);
        threads_.runOn(user_, [&] { executer->run(&client, false); });
        threads_.drain();
    };
    auto outcome = [&] { return client.successes == 1 ? 1 : client.failures == 1 ? -1 : 0; };

    // Started, then waited for: before any move the stored State 0 holds at once.
    start(element("CCmdUMSCheckResult", "<Result>0</Result><TimeoutMs>0</TimeoutMs>") +
          element("CCmdUMSStartMoveToWindow",
                  "<WindowName>USC_NeedleStopBottom</WindowName><Direction>1</Direction><Speed>600</Speed>"
                  "<TimeoutMs>100</TimeoutMs>") +
          element("CCmdUMSCheckResult", "<Result>0</Result><TimeoutMs>-1 </TimeoutMs>"));
    for (int i = 0; i < 300 && outcome() == 0; ++i) step(1);
    EXPECT_EQ(outcome(), 1);
    EXPECT_TRUE(inWindow("USC_NeedleStopBottom"));

    // A number or nothing that reads as one.
    testsupport::TraceCapture trace;
    start(element("CCmdUMSPositionSetMaxSpeed",
                  "<WindowName>USC_NeedleStopTop</WindowName><MaxSpeed>abc</MaxSpeed><UseBrake>0</UseBrake>"));
    EXPECT_EQ(outcome(), -1);
    EXPECT_TRUE(trace.contains("MaxSpeed-Variable: abc not defined!"));
    // A speed the window's limit cannot hold is refused with the reason; one whose product with
    // the encoder's size wraps 32 bits to 0 is set.
    const struct {
        const char* text;
        const char* refusal;
    } speeds[] = {
        {"nan", "MaxSpeed nan lies beyond the speeds of 0 to 2147483647 rpm"},
        {"inf", "MaxSpeed inf lies beyond"},
        {"-inf", "MaxSpeed -inf lies beyond"},
        {"1e30", "MaxSpeed 1000000015047466219876688855040.000000 lies beyond"},
        {"-1", "MaxSpeed -1.000000 lies beyond"},
        {"2147483648", "MaxSpeed 2147483648.000000 lies beyond"},
        {"268435456", nullptr},
        {"2147483520", nullptr},  // the largest float below 2^31
    };
    for (const auto& c : speeds) {
        start(
            element("CCmdUMSPositionSetMaxSpeed", std::string("<WindowName>USC_NeedleStopTop</WindowName><MaxSpeed>") +
                                                      c.text + "</MaxSpeed><UseBrake>0</UseBrake>"));
        EXPECT_EQ(outcome(), c.refusal ? -1 : 1) << c.text;
        if (c.refusal) {
            EXPECT_TRUE(trace.contains(c.refusal)) << c.text;
        }
    }

    // The script takes part in the next start's confirmation.
    start(element("CCmdUMSBeforeStart", "<TimeoutMs>1000</TimeoutMs>"));
    EXPECT_EQ(outcome(), 0);
    const int32_t confirmed = move("", 1, 20, 300);
    EXPECT_EQ(outcome(), 1);
    step(1);
    EXPECT_EQ(results().back(), (Result{confirmed, 1, 0}));
    const int32_t stop = move("STOP", 0, 0, 0);
    step(30);
    EXPECT_EQ(results().back(), (Result{stop, 0, 0}));

    // A lock without nested commands holds the drive until it is cancelled.
    start(element("CCmdUMSLockDrive", "") +
          element("CCmdUMSCheckDriveDisable", "<TimeoutMs>0</TimeoutMs><Set>1</Set>"));
    step(2);
    EXPECT_EQ(outcome(), 0);
    EXPECT_TRUE(UMSI::CMsgUMSDisableStart::isStartDisabled());
    const int32_t locked = move("USC_NeedleStopTop", 1, 0, 300);
    EXPECT_EQ(results().back(), (Result{locked, -1, 4}));
    executer->terminate();
    threads_.drain();
    EXPECT_FALSE(UMSI::CMsgUMSDisableStart::isStartDisabled());
}

TEST_F(PositionTest, ADisableIsAnsweredByWhetherAMoveRunsAndTheSecurityIsHeldOnlyWhileItRuns) {
    disable(true);
    disable(false);
    const int32_t run = move("", 1, 20, 300);
    step(1);
    // A running move is not stopped by the disable; the next start is refused.
    disable(true);
    const int32_t stop = move("STOP", 0, 0, 0);
    step(30);
    const int32_t refused = move("USC_NeedleStopBottom", 1, 0, 300);
    disable(false);
    // A soft stop leaves the security held; the next move without one lets it go.
    const int32_t soft = move("USC_NeedleStopBottom", 1, 0, 300, true);
    runUntilDone(soft, 300);
    EXPECT_TRUE(USSI::CMsgUSSSet::getLastActivate());
    const int32_t hard = move("USC_NeedleStopTop", 1, 0, 300);
    runUntilDone(hard, 300);
    EXPECT_EQ(client_->disableAnswers.values(), (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(client_->holds.values(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(results(), (std::vector<Result>{{run, 1, 0},
                                              {run, -1, 3},
                                              {stop, 0, 0},
                                              {refused, -1, 4},
                                              {soft, 1, 0},
                                              {soft, 0, 5},
                                              {hard, 1, 0},
                                              {hard, 0, 0}}));
}

TEST_F(PositionTest, AnExceptionDuringAMoveSlowsTheShaftAndStopsItAtTheExceptionWindow) {
    const int32_t run = move("", 1, 20, 600);
    step(90);
    EXPECT_EQ(digital("diSpeed2"), 600u);
    // Severity 0 starts nothing; severity 2 turns on at the exception speed.
    EXMI::CTQX_ThreadWatchdogDeadlineMissed minor("minor", 0);
    EXMI::CTQX_ThreadWatchdogDeadlineMissed major("major", 2);
    threads_.runOn(ums_, [&] { controller_->getExceptionConsumer()->handleException(&minor); });
    EXPECT_EQ(controller_->getState(), CPositionController::waitForWindowReached);
    threads_.runOn(ums_, [&] { controller_->getExceptionConsumer()->handleException(&major); });
    threads_.drain();
    for (int i = 0; i < 200 && controller_->getState() != CPositionController::waitForCommand; ++i) step(1);
    step(5);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_TRUE(inWindow("UMS_ExceptionStop"));
    EXPECT_EQ(results(), (std::vector<Result>{{run, 1, 0}, {run, -1, 6}}));
    EXPECT_EQ(client_->driveStates.values(), (std::vector<int32_t>{1, 0}));
}

// The authored windows without "UMS_ExceptionStop".
class PositionWithoutExceptionWindowTest : public PositionTest {
protected:
    std::string windowText() override {
        std::string text = PositionTest::windowText();
        const size_t from = text.find("<e><Key>UMS_ExceptionStop</Key>");
        const size_t to = text.find("</e>", from);
        if (from != std::string::npos && to != std::string::npos) text.erase(from, to + 4 - from);
        return text;
    }
};

TEST_F(PositionWithoutExceptionWindowTest, AnExceptionStopsTheShaftAtOnce) {
    EXPECT_EQ(windows_->getWindows().count("UMS_ExceptionStop"), 0u);
    const int32_t run = move("", 1, 20, 600);
    step(90);
    EXPECT_EQ(digital("diSpeed2"), 600u);
    EXMI::CTQX_ThreadWatchdogDeadlineMissed major("major", 2);
    threads_.runOn(ums_, [&] { controller_->getExceptionConsumer()->handleException(&major); });
    threads_.drain();
    for (int i = 0; i < 200 && controller_->getState() != CPositionController::waitForCommand; ++i) step(1);
    step(5);
    EXPECT_EQ(digital("diSpeed2"), 0u);
    EXPECT_EQ(results(), (std::vector<Result>{{run, 1, 0}, {run, -1, 6}}));
}

TEST_F(PositionTest, AnExceptionConsumerWithoutTheSpeedInputStopsAtTheWindowNotification) {
    const int32_t run = move("", 1, 20, 600);
    step(90);
    EXPECT_EQ(digital("diSpeed2"), 600u);
    std::unique_ptr<CExceptionConsumer> consumer;
    threads_.runOn(ums_, [&] {
        IOPI::IIOPointMGR::getInstance()->unregisterIOPoint("diSpeed2");
        consumer = std::make_unique<CExceptionConsumer>(controller_.get(), 100, ums_);
        consumer->initialize(token());
        controller_->toExceptionStart();
        consumer->onWindow("UMS_ExceptionStop", true, 1, 0, nullptr);
    });
    threads_.drain();
    for (int i = 0; i < 200 && controller_->getState() != CPositionController::waitForCommand; ++i) step(1);
    step(5);
    EXPECT_EQ(controller_->getState(), CPositionController::waitForCommand);
    EXPECT_EQ(results(), (std::vector<Result>{{run, 1, 0}, {run, -1, 6}}));
    threads_.runOn(ums_, [&] { consumer.reset(); });
}

}  // namespace ums_tests
