// The stitch regulator as a subsystem: its manager driven through the life
// cycle on the thread "ASL", the controller against the emulated foot and a
// scripted line, and a test thread that plays the machine controller, the user
// and the upper shaft control around it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asl/casl.h"
#include "asl/caslmsgbusclient.h"
#include "asl/cautomaticstitchlengthmgr.h"
#include "asl/cdownload.h"
#include "asl/cdqpversions.h"
#include "asl/cinitdqpfoot.h"
#include "asl/cmode.h"
#include "asl/cpositionnotification.h"
#include "asl/csewwithdqp.h"
#include "asl/ctestdqpsensor.h"
#include "asli/cmsgaslrange.h"
#include "asli/cmsgaslsew.h"
#include "asli/cmsgaslsewresult.h"
#include "footfixture.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "msbi/cmsgsrccommand.h"
#include "pfe/cexpression.h"
#include "pfe/pfetrace.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "symi/erunmodes.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace asl_tests {

namespace {

using Mgr = CAutomaticStitchLengthMGR;

// The machine around the stitch regulator, on a thread of its own: logs what
// the controller sends and sends what the machine controller, the user and
// the upper shaft control would.
class RegulatorMachine
    : public ASLI::CMsgASLSewResult::CMsgASLSewResultReceiver,
      public ASLI::CMsgASLRange::CMsgASLRangeReceiver,
      public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver,
      public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
      public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver,
      public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public ASLI::CMsgASLSew::CMsgASLSewSender,
      public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender,
      public MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender,
      public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender,
      public msgitest::Log<std::string> {
public:
    RegulatorMachine() { CMsgPARParameterChangedReceiver::subscribe(CASL::DQP_PRESSER_FOOT_INSTALLED); }

    void onMsgASLSewResult(const ASLI::CMsgASLSewResult& m) override {
        add("result " + std::to_string(m.getResult()) + " for " + std::to_string(m.getId()));
    }
    void onMsgASLRange(const ASLI::CMsgASLRange& m) override {
        add(rangeLine(m.getStitchLengthMin(), m.getStitchLengthMax(), m.getStitchLengthResolution()));
    }
    static std::string rangeLine(uint32_t min, uint32_t max, float resolution) {
        char text[64];
        std::snprintf(text, sizeof text, "range %u-%u %g", min, max, static_cast<double>(resolution));
        return text;
    }
    void onMsgMACLockSystemMode(const MACI::CMsgMACLockSystemMode& m) override { add(m.getLock() ? "lock" : "unlock"); }
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        add("change to " + std::to_string(m.getRunMode()) + "/" + std::to_string(m.getSubMode()));
    }
    void onMsgMACUnlockAndChangeToPreviousSystemMode(const MACI::CMsgMACUnlockAndChangeToPreviousSystemMode&) override {
        add("unlock and back");
    }
    void onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& m) override {
        lastBox = m.getSerialNumber();
        add("box " + std::to_string(m.getBoxType()) + ": " + m.getText().substr(0, 20));
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        const PARI::CVariant* value = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
        add(std::string("installed ") + (value != nullptr && value->asBool() ? "true" : "false"));
    }

    uint32_t lastBox = 0;
};

// The authored stitch-length limits with the foot's resolution unread (0.9) and read from a scripted foot.
const std::string kRangeUnread = RegulatorMachine::rangeLine(1000, 4000, 0.9f);
const std::string kRangeRead = RegulatorMachine::rangeLine(1000, 4000, 1.0f);
const char* const kCheckFootBox = "box 1: Please check that th";
const char* const kRemoveFootBox = "box 1: The firmware of this";
const char* const kUpdateFailedBox = "box 3: The update of the Re";

}  // namespace

class ControllerTest : public FootTest {
protected:
    void SetUp() override {
        FootTest::SetUp();
        CASL::resetProcessFlags();
        messageBus();
        store_.texts["ASL_CAslConfigurations"] = testsupport::authoredText("AslConfigurations1.xml");
        PLAI::IPersistenceMGR::setInstance(&store_);
        host_ = threads_.thread("HOST", 20);
        threads_.runOn(host_, [&] { machine_ = std::make_unique<RegulatorMachine>(); });
    }
    void TearDown() override {
        if (started_) {
            onAsl([&] { manager_.doPrepareTerminate(token()); });
            onAsl([&] { manager_.doTerminate(); });
            manager_.setThread(nullptr);
        }
        threads_.runOn(host_, [&] { machine_.reset(); });
        PLAI::IPersistenceMGR::clearInstance();
        FootTest::TearDown();
    }
    // The update table that offers application 00.34 and its firmware file.
    void offerUpdate(bool withFile = true) {
        store_.texts["DqpUpdateTable"] =
            testsupport::authoredText("../../tests/machine/asl/firmware/DqpUpdateTable1.xml");
        workingFolder(withFile ? std::initializer_list<const char*>{"DQPApplication0034.hex"}
                               : std::initializer_list<const char*>{});
    }
    // The life cycle up to the run mode Sewing.
    void start() {
        manager_.setThread(asl_);
        started_ = true;
        onAsl([&] {
            manager_.doCreateSubSystem();
            EXPECT_TRUE(manager_.doResolveRelations());
            EXPECT_TRUE(manager_.doReadConfiguration());
            manager_.doInitialize(token());
            manager_.doCalibrate(token());
        });
        enter(SYMI::RM_SEWING, 0, true);
        asl_ctl_ = manager_.getController();
    }
    // A mode change as the system manager makes it: prepare, enter, start;
    // announced, the machine reports it made (until then it is in progress).
    void enter(int32_t runMode, int32_t subMode, bool announce = false) {
        onAsl([&] {
            if (asl_ctl_ != nullptr) manager_.doPrepareModeChange(runMode, subMode, token());
            manager_.doEnterRunMode(runMode, subMode, token());
            manager_.doStart();
        });
        if (announce) threads_.runOn(host_, [&] { machine_->CMsgMACSystemModeChangedSender::send(runMode, subMode); });
        threads_.drain();
    }
    // The road of the two tests of a foot attached while sewing, with the
    // machine's own change reported after twenty seconds or never.
    void updateAfterTheMachinesOwnChange(bool reported) {
        offerUpdate();
        emulatedMachine();
        attachFoot(true);
        testsupport::TraceCapture capture;
        PFE::pfeTrace.source().setThreshold(TCSI::TL_INFO);
        start();
        ASSERT_TRUE(until(CASL::state_188, 300)) << asl_ctl_->getStateName();
        EXPECT_EQ(machine_->take(), (Lines{"installed true", kRangeUnread, kRangeUnread}));

        enter(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
        EXPECT_EQ(asl_ctl_->getState(), CASL::state_187);
        EXPECT_TRUE(asl_ctl_->isModeChangePending());
        if (reported) {
            ticks(2000);
            EXPECT_TRUE(machine_->take().empty());
            onHost([](RegulatorMachine& m) {
                m.CMsgMACSystemModeChangedSender::send(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
            });
        } else {
            ticks(2990);
            EXPECT_TRUE(machine_->take().empty());
            ticks(20);
        }
        EXPECT_EQ(machine_->take(), (Lines{"change to 6/104"}));

        enter(SYMI::RM_STITCH_REGULATOR, Mgr::DQPFirmwareAutoUpdate, true);
        EXPECT_EQ(machine_->take(), (Lines{"lock"}));
        ASSERT_TRUE(until(CASL::startMode, 600)) << asl_ctl_->getStateName();
        EXPECT_EQ(machine_->take(), (Lines{"unlock and back"}));
        EXPECT_EQ(capture.count(": chipErase"), 1);
        PFE::pfeTrace.source().setThreshold(TCSI::TL_WARNING);
        EXPECT_EQ(outcome_.failed, 0);
    }
    void onAsl(testsupport::FunctionRef fn) {
        threads_.runOn(asl_, fn);
        threads_.drain();
    }
    void onHost(const std::function<void(RegulatorMachine&)>& fn) {
        threads_.runOn(host_, [&] { fn(*machine_); });
        threads_.drain();
    }
    void ticks(uint32_t n) { threads_.advance(n); }
    // Ticks until the controller is in the state; false when it is not within the ticks.
    bool until(CASL::EState state, uint32_t maxTicks = 600) {
        for (uint32_t i = 0; i < maxTicks && asl_ctl_->getState() != state; ++i) ticks(1);
        return asl_ctl_->getState() == state;
    }
    // Ticks until the machine has seen the line; what it saw stays for take().
    bool waitFor(const std::string& line, uint32_t maxTicks = 600) {
        for (uint32_t i = 0; i <= maxTicks; ++i) {
            for (const std::string& seen : machine_->take()) seen_.push_back(seen);
            if (std::find(seen_.begin(), seen_.end(), line) != seen_.end()) {
                seen_.clear();
                return true;
            }
            ticks(1);
        }
        return false;
    }
    // The scripted line as "uartDqp"; silent unless the foot answers.
    void line() { IOPI::IIOPointMGR::getInstance()->registerIOPoint("uartDqp", &scripted_); }
    // A scripted foot that answers every request of the initialisation, the
    // service information and the mode query (with footMode_) at once.
    void scriptedFoot() {
        line();
        scripted_.respond = [this](const std::string& c) -> std::string {
            switch (c[0]) {
                case 'E':
                    return "E0033";
                case 'B':
                    return "B0027";
                case 'H':
                    return "H0030";
                case 'J':
                    return footMode_ != 0 ? std::string(1, footMode_) : std::string();
                case 'Z':
                    return "\x06";
                case 'K':
                case 'Y':
                    return std::string(1, c[0]) + std::string("\x3f\x80\0\0", 4);
                case 'C':
                    return "C06333355";
                case 'N':
                    return "N3333335566";
                case 'D':
                    return "D06122006";
                default:
                    return "";
            }
        };
    }
    bool timerRuns() const { return static_cast<MSGI::CMsgTimer::CMsgTimerReceiver*>(asl_ctl_)->isRunning(); }
    double ledOf() {
        double led = -1;
        threads_.runOn(pfe_, [&] { led = space_->getExpressions().at("uartDqp")->evaluate(); });
        return led;
    }
    uint32_t sew(int32_t command) {
        uint32_t serial = 0;
        onHost([&](RegulatorMachine& m) { serial = m.CMsgASLSewSender::send(command); });
        return serial;
    }

    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    Mgr manager_;
    CASL* asl_ctl_ = nullptr;
    bool started_ = false;
    OMThread* host_ = nullptr;
    std::unique_ptr<RegulatorMachine> machine_;
    Lines seen_;
    char footMode_ = 'a';
};

// The manager: the owner name and priority of its thread, and the
// controller's flags by the run mode and sub-mode entered. A sub-mode of the
// thread tension's calibration deactivates the controller and keeps the rest;
// the production test only stops the controller's timer.
TEST_F(ControllerTest, TheManagerSetsTheControllersFlagsByRunModeAndSubMode) {
    EXPECT_STREQ(manager_.getName(), "ASL");
    EXPECT_EQ(manager_.getDefaultPriority(), 9u);
    line();
    start();
    ASSERT_NE(asl_ctl_, nullptr);
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsNotStarted);
    EXPECT_TRUE(asl_ctl_->isActive());
    EXPECT_TRUE(timerRuns());

    const struct {
        int32_t runMode;
        int32_t subMode;
        bool serviceMode;
        bool dqpSewingMode;
        bool autoUpdateSubMode;
    } kCases[] = {
        {SYMI::RM_STITCH_REGULATOR, Mgr::SensorDQP, true, false, false},
        {SYMI::RM_SEWING, Mgr::SensorDQP, true, false, false},
        {SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_FREE_HAND, false, false, false},
        {SYMI::RM_SERVICE, SYMI::SM_STITCH_REGULATOR_FREE_HAND, true, false, false},
        {SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING, false, true, false},
        {SYMI::RM_SERVICE, SYMI::SM_STITCH_REGULATOR_DQP_SEWING, true, true, false},
        {SYMI::RM_SERVICE, Mgr::DQPFirmwareAutoUpdate, false, false, true},
        // The update's sub-mode flag is kept by the stitch regulator's own sub-modes.
        {SYMI::RM_SERVICE, Mgr::SensorDQP, true, false, true},
        {SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_FREE_HAND, false, false, true},
        {SYMI::RM_SERVICE, 0, false, false, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        enter(c.runMode, c.subMode);
        EXPECT_EQ(asl_ctl_->getRunMode(), c.runMode);
        EXPECT_EQ(asl_ctl_->isServiceMode(), c.serviceMode);
        EXPECT_EQ(asl_ctl_->isDqpSewingMode(), c.dqpSewingMode);
        EXPECT_EQ(asl_ctl_->isAutoUpdateSubMode(), c.autoUpdateSubMode);
    }

    enter(SYMI::RM_SERVICE, Mgr::SensorDQP);
    enter(SYMI::RM_PRODUCTION_TEST, 0);
    EXPECT_FALSE(timerRuns());
    EXPECT_EQ(asl_ctl_->getRunMode(), SYMI::RM_SERVICE);
    EXPECT_TRUE(asl_ctl_->isServiceMode());
    EXPECT_TRUE(asl_ctl_->isActive());

    enter(SYMI::RM_SETUP, Mgr::CalibrateThreadTension);
    EXPECT_FALSE(asl_ctl_->isActive());
    EXPECT_EQ(asl_ctl_->getRunMode(), SYMI::RM_SERVICE);
    EXPECT_TRUE(asl_ctl_->isServiceMode());
    EXPECT_EQ(asl_ctl_->getState(), CASL::waitStart);
    enter(SYMI::RM_SEWING, 0);
    EXPECT_TRUE(asl_ctl_->isActive());
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsNotStarted);
    EXPECT_EQ(outcome_.failed, 0);
}

// Prepare-terminate outside the regulated sewing sub-mode does not hand the
// token to the procedures: it is done once both statecharts have taken their
// events. In the sewing sub-mode every component prepares with it.
TEST_F(ControllerTest, ThePrepareTerminateTokenIsDoneOnceBothStatechartsTookTheirEvents) {
    line();
    start();
    for (bool sewingMode : {false, true}) {
        SCOPED_TRACE(sewingMode);
        if (sewingMode) {
            CASL::resetProcessFlags();
            onAsl([&] {
                manager_.doTerminate();
                manager_.doCreateSubSystem();
                EXPECT_TRUE(manager_.doResolveRelations());
                EXPECT_TRUE(manager_.doReadConfiguration());
                manager_.doInitialize(token());
                manager_.doCalibrate(token());
            });
            asl_ctl_ = manager_.getController();
            enter(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
        }
        int done = -1;
        onAsl([&] {
            SYMI::CConfirmationTokenPtr phase(new SYMI::CConfirmationToken(&outcome_));
            done = outcome_.done;
            manager_.doPrepareTerminate(phase);
            EXPECT_EQ(outcome_.done, done);  // both events still hold it
        });
        EXPECT_EQ(outcome_.done, done + 1);
        EXPECT_EQ(asl_ctl_->getState(), CASL::terminationPrepared);
        EXPECT_EQ(manager_.getMode()->getState(), CMode::terminationPrepared);
        EXPECT_EQ(asl_ctl_->getInitDqpFoot()->getState() == CInitDqpFoot::terminationPrepared, sewingMode);
        EXPECT_EQ(asl_ctl_->getSewWithDqp()->getState() == CSewWithDqp::terminationPrepared, sewingMode);
        EXPECT_FALSE(asl_ctl_->isDqpSewingMode());
    }
    onAsl([&] { manager_.doTerminate(); });
    started_ = false;
    manager_.setThread(nullptr);
    EXPECT_EQ(manager_.getController(), nullptr);
    EXPECT_EQ(outcome_.failed, 0);
}

// A foot attached to the running program is found within the next second,
// initialised from its boot loader, announced with its range, its service
// information read and watched every 200 ms; taken off, it is announced not
// installed and looked for again, without initialising it again and so without an Error line.
// Without a foot "not installed" is announced once.
TEST_F(ControllerTest, AnAttachedFootIsFoundAnnouncedAndWatchedUntilItIsTakenOff) {
    emulatedMachine();
    traceInfo();
    testsupport::TraceCapture capture;
    start();
    EXPECT_TRUE(capture.contains("CASL is waitStart(ing)"));
    EXPECT_TRUE(capture.contains("CASL is working"));
    EXPECT_TRUE(capture.contains("applicationIsNotStarted"));
    ticks(350);
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsNotStarted);
    EXPECT_EQ(machine_->take(), (Lines{"installed false"}));
    EXPECT_EQ(capture.count(" DqpFootIsNotAvailable "), 1);

    attachFoot(true);
    ASSERT_TRUE(until(CASL::applicationIsStarted_idle, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(
        machine_->take(),
        (Lines{"installed true", RegulatorMachine::rangeLine(1000, 4000, asl_ctl_->getVersions()->getResolutionY())}));
    EXPECT_GT(asl_ctl_->getVersions()->getResolutionY(), 0.0f);
    EXPECT_TRUE(asl_ctl_->isFootInstalled());
    EXPECT_EQ(published(CDqpVersions::DQP_SERIALNUMBER), "3333335566");
    EXPECT_EQ(published(CDqpVersions::DQP_CHASSISNUMBER), "06333355");
    EXPECT_EQ(published(CDqpVersions::DQP_PRODUCTIONDATE), "06122006");
    EXPECT_EQ(published(CDqpVersions::DQP_APPLICATIONVERSION), "0033");
    EXPECT_TRUE(timerRuns());
    capture.clear();
    ticks(100);  // five polls, each answered 'a'
    EXPECT_EQ(capture.count("CR:Mode*a"), 5) << capture.text();
    EXPECT_FALSE(capture.contains("initializing"));

    attachFoot(false);
    ASSERT_TRUE(until(CASL::applicationIsNotStarted, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{"installed false"}));
    EXPECT_FALSE(asl_ctl_->isFootInstalled());
    EXPECT_TRUE(timerRuns());
    EXPECT_FALSE(capture.contains("initializing")) << capture.text();
    EXPECT_FALSE(capture.contains("/Error/")) << capture.text();
    // Attached again, it is found again.
    attachFoot(true);
    ASSERT_TRUE(until(CASL::applicationIsStarted_idle, 300)) << asl_ctl_->getStateName();
    EXPECT_TRUE(asl_ctl_->isFootInstalled());
    EXPECT_EQ(outcome_.failed, 0);
}

// In the sensor test sub-mode a working foot's sensor test waits for the bus's
// start commands; each one starts it. Leaving the sub-mode stops it with the
// phase's token and switches the LED off; the foot is watched again.
TEST_F(ControllerTest, TheSensorTestRunsOnTheBussCommandsUntilTheSubModeIsLeft) {
    emulatedMachine();
    attachFoot(true);
    start();
    ASSERT_TRUE(until(CASL::applicationIsStarted_idle, 300)) << asl_ctl_->getStateName();
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP);
    EXPECT_EQ(asl_ctl_->getState(), CASL::testingDQPSensor_running);
    EXPECT_EQ(manager_.getMode()->getState(), CMode::testDqpSensorMode);
    EXPECT_TRUE(asl_ctl_->getMsgBusClient()->isSubscribed());
    EXPECT_EQ(ledOf(), 0.0);
    for (int command = 0; command < 2; ++command) {
        auto* message = new MSBI::CMsgSrcCommand(command);
        message->addRef();
        ASSERT_TRUE(asl_ctl_->getMsgBusClient()->dispatchMsg(message));
        message->release();
        ticks(20);
        EXPECT_EQ(ledOf(), 1.0);
        EXPECT_EQ(asl_ctl_->getState(), CASL::testingDQPSensor_running);
        EXPECT_NE(asl_ctl_->getTestDqpSensor()->getState(), CTestDqpSensor::idle);
    }
    const int done = outcome_.done;
    enter(SYMI::RM_SERVICE, 0);
    ticks(20);
    EXPECT_EQ(ledOf(), 0.0);
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsStarted_idle);
    EXPECT_EQ(manager_.getMode()->getState(), CMode::modeChanging);
    EXPECT_FALSE(asl_ctl_->getMsgBusClient()->isSubscribed());
    EXPECT_EQ(outcome_.done, done + 2);  // the prepare's, held by the test's stop, and the entry's
    EXPECT_EQ(outcome_.failed, 0);
}

// An automatic update, offered by the table for the emulated foot, which keeps
// its version: entering the sensor test sub-mode requests the update sub-mode,
// whose arrival locks the mode and downloads once; the machine goes back, and
// the foot, initialised again there, still needs the update: it gets the
// remove-foot box and no second download.
TEST_F(ControllerTest, AnAutomaticUpdateRunsOnceAndAFootThatKeepsItsVersionIsToBeRemoved) {
    offerUpdate();
    emulatedMachine();
    attachFoot(true);
    PFE::pfeTrace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    start();
    ASSERT_TRUE(until(CASL::state_188, 300)) << asl_ctl_->getStateName();
    // Announced before its resolution was read.
    EXPECT_EQ(machine_->take(), (Lines{"installed true", kRangeUnread, kRangeUnread}));
    ticks(300);  // no update outside the stitch regulator's sub-modes
    EXPECT_EQ(asl_ctl_->getState(), CASL::state_188);
    EXPECT_TRUE(timerRuns());

    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    EXPECT_EQ(asl_ctl_->getState(), CASL::state_187);
    EXPECT_FALSE(timerRuns());
    EXPECT_EQ(machine_->take(), (Lines{"change to 2/104"}));
    EXPECT_TRUE(asl_ctl_->isModeChangePending());

    enter(SYMI::RM_SERVICE, Mgr::DQPFirmwareAutoUpdate, true);
    EXPECT_EQ(machine_->take(), (Lines{"lock"}));
    ASSERT_TRUE(until(CASL::startMode, 600)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{"unlock and back"}));
    EXPECT_EQ(capture.count(": chipErase"), 1);
    EXPECT_EQ(capture.count(": pageWrite"), 3);
    EXPECT_FALSE(asl_ctl_->isAutoUpdateArmed());

    // Back in the sensor test sub-mode the foot is initialised again.
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    ASSERT_TRUE(until(CASL::checkAction, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{kRemoveFootBox}));
    EXPECT_TRUE(capture.contains("ASL/Error/Default> Display Message MsgRemoveFoot"));
    ticks(1000);
    EXPECT_EQ(asl_ctl_->getState(), CASL::checkAction);
    EXPECT_EQ(capture.count(": chipErase"), 1);
    EXPECT_TRUE(machine_->take().empty());
    PFE::pfeTrace.source().setThreshold(TCSI::TL_WARNING);
    EXPECT_EQ(outcome_.failed, 0);
}

// A foot that needs new firmware, attached while sewing: the machine changes
// to regulated sewing by itself, and the update sub-mode is asked for only
// once the machine reports that change made (twenty seconds later here, ticks
// of 10 ms); then the update runs as in the sensor test sub-mode.
TEST_F(ControllerTest, TheUpdateSubModeIsAskedForOnceTheMachinesOwnChangeIsMade) {
    updateAfterTheMachinesOwnChange(true);
}

// The same foot, and the machine never reports its own change: the request
// is held thirty seconds, no longer, and then goes out; the machine takes it
// and the update runs. (A machine that still changes refuses it, and the
// update is given up as on every refusal, next test.)
TEST_F(ControllerTest, AHeldUpdateRequestGoesOutWhenTheMachineNeverReportsItsChange) {
    updateAfterTheMachinesOwnChange(false);
}

// The roads of an update that does not happen: the machine refuses the update
// sub-mode; the firmware file is missing and the user declines the box, or asks
// again and the download is tried again. Each failure disarms the update: the
// foot found again gets the remove-foot box; the box's retry looks for it again.
TEST_F(ControllerTest, ARefusedOrFailedUpdateIsNotRetriedUntilTheUserAsks) {
    offerUpdate(false);
    emulatedMachine();
    attachFoot(true);
    traceInfo();
    testsupport::TraceCapture capture;
    start();
    ASSERT_TRUE(until(CASL::state_188, 300)) << asl_ctl_->getStateName();
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    machine_->take();
    onHost([](RegulatorMachine& m) { m.CMsgMACRequestedSystemModeNotSetSender::send(2, 104); });
    ASSERT_TRUE(until(CASL::checkAction, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{kRemoveFootBox}));
    EXPECT_FALSE(asl_ctl_->isAutoUpdateRequested());
    EXPECT_FALSE(asl_ctl_->isModeChangePending());

    // A result for another box, or another choice, changes nothing; the retry searches again.
    const uint32_t box = machine_->lastBox;
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(box + 1), 1); });
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(box), 2); });
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(box), 0); });
    EXPECT_EQ(asl_ctl_->getState(), CASL::checkAction);
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(box), 1); });
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsNotStarted);
    ASSERT_TRUE(until(CASL::checkAction, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{kRemoveFootBox}));

    // Taken off, the foot is looked for again on the next retry; attached again, it is updated again.
    attachFoot(false);
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(m.lastBox), 1); });
    ASSERT_TRUE(waitFor("installed false", 300)) << asl_ctl_->getStateName();
    EXPECT_TRUE(asl_ctl_->isAutoUpdateArmed());
    attachFoot(true);
    ASSERT_TRUE(until(CASL::state_187, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(machine_->take(), (Lines{"installed true", kRangeUnread, "change to 2/104"}));
    enter(SYMI::RM_SERVICE, Mgr::DQPFirmwareAutoUpdate, true);
    // The file cannot be read: the failure box asks. Declined, the machine goes
    // back and the search starts again; the failed reading cleared the table,
    // so the foot found again is started as it is.
    ASSERT_TRUE(waitFor(kUpdateFailedBox)) << asl_ctl_->getStateName();
    EXPECT_EQ(asl_ctl_->getState(), CASL::downloadingUpdateDQPSoftware);
    EXPECT_EQ(bus_.take(), (Lines{std::string("box ") + CDownload::kMessage}));
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(m.lastBox), 0); });
    EXPECT_EQ(asl_ctl_->getState(), CASL::startMode2);
    EXPECT_EQ(machine_->take(), (Lines{"unlock and back"}));
    EXPECT_FALSE(asl_ctl_->isLockSent());
    EXPECT_FALSE(asl_ctl_->isAutoUpdateArmed());
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    EXPECT_TRUE(timerRuns());
    ASSERT_TRUE(until(CASL::testingDQPSensor_running, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(outcome_.failed, 0);
}

// The failure box's retry initialises the foot again; the foot, found running
// its application, ends the update as a success: the machine goes back and
// the foot is initialised there again.
TEST_F(ControllerTest, TheFailureBoxsRetryInitialisesTheFootAgain) {
    offerUpdate(false);
    emulatedMachine();
    attachFoot(true);
    traceInfo();
    testsupport::TraceCapture capture;
    start();
    ASSERT_TRUE(until(CASL::state_188, 300)) << asl_ctl_->getStateName();
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    enter(SYMI::RM_SERVICE, Mgr::DQPFirmwareAutoUpdate, true);
    ASSERT_TRUE(waitFor(kUpdateFailedBox)) << asl_ctl_->getStateName();
    EXPECT_TRUE(capture.contains("ASL/Error/Default> Display Message DQP Update failed"));
    capture.clear();
    onHost([&](RegulatorMachine& m) { m.CMsgUICMessageBoxResultSender::send(static_cast<int32_t>(m.lastBox), 1); });
    ASSERT_TRUE(until(CASL::startMode, 300)) << asl_ctl_->getStateName();
    EXPECT_TRUE(capture.contains("CASL UpdatMode init"));
    EXPECT_EQ(machine_->take(), (Lines{"unlock and back"}));
    enter(SYMI::RM_SERVICE, Mgr::SensorDQP, true);
    EXPECT_FALSE(asl_ctl_->isLockSent());
    ASSERT_TRUE(until(CASL::testingDQPSensor_running, 300)) << asl_ctl_->getStateName();
    EXPECT_EQ(outcome_.failed, 0);
}

// Sewing requests: refused at once while no foot is found (with the check-foot
// box) and while the foot is being initialised; taken in the idle foot, and
// while the mode is being asked they wait for its answer; a boot-loader
// answer refuses them and initialises the foot again. Command 3 stops the
// sewing procedure directly.
TEST_F(ControllerTest, SewingRequestsAreServedOnlyByAWorkingFoot) {
    scriptedFoot();
    footMode_ = 0;  // no answer to the mode query
    traceInfo();
    testsupport::TraceCapture capture;
    start();
    uint32_t id = sew(1);
    EXPECT_EQ(machine_->take(), (Lines{"result 1 for " + std::to_string(id), kCheckFootBox}));
    EXPECT_TRUE(capture.contains("ASL/Error/Default> Display Message CheckFoot"));

    footMode_ = 'a';
    ASSERT_TRUE(until(CASL::gettingInfo, 200)) << asl_ctl_->getStateName();
    id = sew(2);
    // The first announcement sends the range twice.
    EXPECT_EQ(machine_->take(),
              (Lines{"installed true", kRangeRead, kRangeRead, "result 1 for " + std::to_string(id)}));
    ASSERT_TRUE(until(CASL::applicationIsStarted_idle, 100)) << asl_ctl_->getStateName();

    // Asked while the mode is asked: a boot-loader answer refuses and initialises.
    footMode_ = 0;
    ASSERT_TRUE(until(CASL::checkingAvailability, 30));
    id = sew(1);
    EXPECT_EQ(asl_ctl_->getState(), CASL::dqpSewingRequested);
    scripted_.arrive("p");
    ticks(1);
    EXPECT_EQ(machine_->take(), (Lines{"result 1 for " + std::to_string(id)}));
    EXPECT_TRUE(capture.contains("sewing was started, but DQP-foot is in Bootloadermode."));
    footMode_ = 'a';
    ASSERT_TRUE(until(CASL::applicationIsStarted_idle, 100)) << asl_ctl_->getStateName();

    // Taken in idle: the sewing procedure runs and the mode is locked.
    capture.clear();
    machine_->take();
    id = sew(2);
    EXPECT_EQ(asl_ctl_->getState(), CASL::sewingWithDqp_running);
    EXPECT_EQ(machine_->take(), (Lines{"lock"}));
    EXPECT_TRUE(capture.contains("ASL: StartSewing"));
    EXPECT_TRUE(capture.contains("enableDqpSwitchOff "));
    const CSewWithDqp::EState sewing = asl_ctl_->getSewWithDqp()->getState();
    EXPECT_NE(sewing, CSewWithDqp::dqpSewingIdle);
    // Command 3 goes past the controller to the procedure.
    sew(3);
    EXPECT_EQ(asl_ctl_->getState(), CASL::sewingWithDqp_running);
    EXPECT_FALSE(capture.contains("StopSewingWithDQP"));
    EXPECT_NE(asl_ctl_->getSewWithDqp()->getState(), sewing);
    // A second start while sewing is refused by the controller.
    id = sew(1);
    EXPECT_EQ(machine_->take(), (Lines{"result 1 for " + std::to_string(id)}));
    // The procedure's end answers the request and unlocks.
    onAsl([&] { asl_ctl_->commandDone(); });
    EXPECT_EQ(machine_->take(), (Lines{"result 1 for " + std::to_string(id), "unlock"}));
    EXPECT_EQ(asl_ctl_->getState(), CASL::applicationIsStarted_idle);
}

// Leaving the free-hand sub-mode keeps the position windows joined: only the
// regulated sewing sub-mode's change leaves them.
TEST_F(ControllerTest, OnlyTheRegulatedSewingSubModeLeavesThePositionWindows) {
    line();
    start();
    const auto joined = [] { return UMSI::CMsgUMSPositionWindowReached::channel().getReceiverCount(CASL::kWindowUp); };
    enter(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_FREE_HAND);
    EXPECT_EQ(joined(), 1u);
    enter(SYMI::RM_SEWING, 0);
    EXPECT_EQ(joined(), 1u);
    enter(SYMI::RM_STITCH_REGULATOR, SYMI::SM_STITCH_REGULATOR_DQP_SEWING);
    EXPECT_EQ(joined(), 1u);
    enter(SYMI::RM_SEWING, 0);
    EXPECT_EQ(joined(), 0u);
}

// A foot that needs an update waits in the update mode, asked every second.
// Its mode answer in the run mode Service with the service flag set starts the
// update; a foot that stops answering there gives the update up (disarmed):
// found again it gets the remove-foot box and no timer runs.
TEST_F(ControllerTest, TheUpdateModeAsksTheFootEverySecond) {
    store_.texts["DqpUpdateTable"] = testsupport::authoredText("../../tests/machine/asl/firmware/DqpUpdateTable1.xml");
    scriptedFoot();
    start();
    ASSERT_TRUE(until(CASL::state_188, 100)) << asl_ctl_->getStateName();
    EXPECT_TRUE(timerRuns());
    machine_->take();
    onAsl([&] {
        asl_ctl_->setRunMode(SYMI::RM_SERVICE);
        asl_ctl_->setServiceMode(true);
    });
    ticks(99);
    EXPECT_EQ(asl_ctl_->getState(), CASL::state_188);
    ticks(1);
    EXPECT_EQ(asl_ctl_->getState(), CASL::state_187);
    EXPECT_EQ(machine_->take(), (Lines{"change to 2/104"}));
    EXPECT_FALSE(timerRuns());
}

TEST_F(ControllerTest, AFootThatStopsAnsweringInTheUpdateModeGivesTheUpdateUp) {
    store_.texts["DqpUpdateTable"] = testsupport::authoredText("../../tests/machine/asl/firmware/DqpUpdateTable1.xml");
    scriptedFoot();
    start();
    ASSERT_TRUE(until(CASL::state_188, 100)) << asl_ctl_->getStateName();
    footMode_ = 0;
    ASSERT_TRUE(until(CASL::applicationIsNotStarted, 200)) << asl_ctl_->getStateName();
    EXPECT_FALSE(asl_ctl_->isAutoUpdateArmed());
    EXPECT_TRUE(timerRuns());
    footMode_ = 'a';
    ASSERT_TRUE(until(CASL::checkAction, 200)) << asl_ctl_->getStateName();
    EXPECT_FALSE(timerRuns());
    EXPECT_EQ(machine_->take().back(), kRemoveFootBox);
}

}  // namespace asl_tests
