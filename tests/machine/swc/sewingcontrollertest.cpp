// The sewing controller without motion: its configuration as stored and
// authored, the manager's run-mode tables, and the mode changer driven through
// the manager on the main framework thread with a recording core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/ommainthread.h"
#include "seri/istreamer.h"
#include "pari/cparameter.h"
#include "plai/ipersistencemgr.h"
#include "pari/cvariant.h"
#include "support/frameworkharness.h"
#include "support/nullsystem.h"
#include "support/textstore.h"
#include "support/tracecapture.h"
#include "swc/csewingcontroller.h"
#include "swc/csewingcontrollermgr.h"
#include "swc/cstitchmanager.h"
#include "swc/cswchelper.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswcmaindrive.h"
#include "swc/cswcmodechanger.h"
#include "swc/isewingcontroller.h"
#include "swc/swcevents.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "swci/isewingcontrollermgr.h"
#include "symi/isystemmgr.h"
#include "controllerfixture.h"
#include "nullsewingcontroller.h"

namespace swc_tests {

using SWC::CSwcConfiguration;

namespace {}  // namespace

TEST(SwcConfigurationTest, FreshObjectHoldsTheDefaultsAndZeroWhereNoneIsGiven) {
    CSwcConfiguration c;
    EXPECT_STREQ(c.getClassName(), "SWC::CSwcConfiguration");
    EXPECT_EQ(c.getObjectId(), 1);
    EXPECT_EQ(c.getElongationProcessDelayTimeInMs(), 300);
    EXPECT_FLOAT_EQ(c.getDragAndDropRegularSize(), 10.0F);
    EXPECT_EQ(c.getNotificationTimeOutMsgParameterChangedQueue(), 333);
    EXPECT_EQ(c.getNotificationTimeOutSnapShotDisabled(), 100);
    EXPECT_EQ(c.getNeedleBarClutchSpeedRestriction(), 1200);
    EXPECT_EQ(c.getBackSteppingHistorySize(), 100);
    EXPECT_EQ(c.getTriggerPointForAbsoluteCoordsProcessing(), "FFY_Enable");
    EXPECT_EQ(c.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_EQ(c.getTestPin1(), "");
    EXPECT_FALSE(c.getWantGetSnapShot());
    // Keys without a default start at zero rather than undefined.
    EXPECT_FALSE(c.getHandleReverseSewingImmediately());
    EXPECT_FALSE(c.getFitScaleXToGUIResolution());
    EXPECT_EQ(c.getBalanceXResolution(), 0.0F);
    EXPECT_EQ(c.getScaleYGUIResolution(), 0.0F);
    EXPECT_EQ(c.getDecorativeStitchTTShifterOffsetSB9(), 0.0F);
}

TEST(SwcConfigurationTest, AuthoredObjectLoadsWithItsValues) {
    CSwcConfiguration c;
    ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("SwcConfiguration1.xml"), c));
    EXPECT_TRUE(c.getHandleReverseSewingImmediately());
    EXPECT_TRUE(c.getHandleBacksteppingImmediately());
    EXPECT_TRUE(c.getWantGetSnapShot());
    EXPECT_FLOAT_EQ(c.getBalanceXResolution(), 0.05F);
    EXPECT_FLOAT_EQ(c.getBalanceYResolution(), 0.05F);
    EXPECT_FLOAT_EQ(c.getRestrictedRangeXTolerance(), 0.01F);
    EXPECT_FLOAT_EQ(c.getScaleXGUIResolution(), 0.1F);
    EXPECT_FLOAT_EQ(c.getCuttingSpaceWidthGUIResolution(), 0.1F);
    EXPECT_FLOAT_EQ(c.getDefaultThreadTension(), 4.0F);
    EXPECT_FALSE(c.getFitScaleYToResolution());
    EXPECT_EQ(c.getTriggerPointForRelativeCoordsProcessing(), "NPX_Enable");
    EXPECT_EQ(c.getNotificationTimeOutSnapShotEnabled(), 333);
    EXPECT_EQ(c.getTestPin2(), "");
}

TEST(SwcConfigurationTest, StoredFormReadsBackInTheSameOrder) {
    CSwcConfiguration original;
    ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("SwcConfiguration1.xml"), original));
    const std::string stored = testsupport::toXmlEnv(original);
    // The order of the stored form is the order of the keys.
    const size_t first = stored.find("<SendParameterAnyway>");
    const size_t middle = stored.find("<TriggerPointForRelativeCoordsProcessing>");
    const size_t last = stored.find("<DecorativeStitchTTShifterOffsetSB9>");
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, middle);
    EXPECT_LT(middle, last);

    CSwcConfiguration copy;
    ASSERT_TRUE(testsupport::loadText(stored, copy));
    EXPECT_EQ(testsupport::toXmlEnv(copy), stored);
    EXPECT_TRUE(copy.getWantGetSnapShot());
    EXPECT_FLOAT_EQ(copy.getBalanceYResolution(), 0.05F);
    EXPECT_EQ(copy.getTriggerPointForAbsoluteCoordsProcessing(), "FFY_Enable");
}

namespace {

using Calls = std::vector<std::string>;

// Records what the mode changer and the modes ask of the core.
class RecordingController : public NullSewingController {
public:
    explicit RecordingController(int* deleted) : deleted_(deleted) {}
    ~RecordingController() override { ++*deleted_; }

    bool readConfiguration() override { return add("readConfiguration"), configurationLoads; }
    bool initialize() override { return add("initialize"), initializes; }
    void prepareTerminate() override { add("prepareTerminate"); }
    bool prepareSewingMode() override { return add("prepareSewingMode"), prepares; }
    bool prepareDQPSewingMode() override { return add("prepareDQPSewingMode"), prepares; }
    bool prepareDQPFreeHandSewingMode() override { return add("prepareDQPFreeHandSewingMode"), prepares; }
    bool stopSewingMode() override { return add("stopSewingMode"), true; }
    bool isReadyToStopMode() override { return add("isReadyToStopMode"), true; }
    void registerMainDriveForRegularSewing() override { add("registerRegular"); }
    void registerMainDriveForDQP() override { add("registerDQP"); }
    void registerMainDriveForDQPFreeHandSewing() override { add("registerFreeHand"); }
    void setConditionsForSewingMode() override { add("conditionsSewing"); }
    void setConditionsForServiceBalanceAdjustmentMode() override { add("conditionsBalance"); }
    void setConditionsForDQPMode() override { add("conditionsDQP"); }
    void setConditionsForFreeHandSewingMode() override { add("conditionsFreeHand"); }
    void revokeConditions() override { add("revokeConditions"); }
    void unregisterMainDrive() override { add("unregisterMainDrive"); }
    bool isRegisteredForImmediatelyBeforeStart() override { return registered; }
    void registerImmediatelyBeforeStart() override {
        registered = true;
        add("registerBeforeStart");
    }
    void unregisterImmediatelyBeforeStart() override {
        registered = false;
        add("unregisterBeforeStart");
    }
    bool isMachineRunning() override { return running; }
    void toggleNeedleBarClutch() override { add("toggleClutch"); }
    void refreshNeedleBarClutch() override { add("refreshClutch"); }
    void enterSilentMode() override { add("enterSilent"); }
    void exitSilentMode() override { add("exitSilent"); }
    void releaseDedicatedTieUpStitches(int32_t count) override { add("tieUp " + std::to_string(count)); }
    void updateCurrentStitch(int32_t index, bool) override { add("updateStitch " + std::to_string(index)); }
    void notifyRegularSupplierReady() override { add("supplierReady"); }
    void setNeedleBarClutchRequired(bool) override { add("clutchRequired"); }
    void setRecalculateMaxDifferenceCoords(bool) override { add("recalculate"); }
    void enableMsgBusHandling() override { add("enableBus"); }
    void disableMsgBusHandling() override { add("disableBus"); }
    void setMsgBusAllowed(bool allowed) override { add(allowed ? "busAllowed" : "busNotAllowed"); }
    void republishParameter(int32_t id) override { add("republish " + std::to_string(id)); }
    void disableFunctionChains() override { add("disableChains"); }
    SWC::CSwcMainDrive* getItsCSwcMainDrive() override { return mainDrive; }
    bool notifyMachineStopped() override { return add("machineStopped"), true; }

    void add(const std::string& call) { calls.push_back(call); }
    int count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    // The calls since the last take.
    Calls take() { return std::exchange(calls, {}); }

    Calls calls;
    bool configurationLoads = true;
    bool initializes = true;
    bool prepares = true;
    bool registered = false;
    bool running = false;
    SWC::CSwcMainDrive* mainDrive = nullptr;

private:
    int* deleted_;
};

// Records the saves that the mode changer and the modes ask for.
class RecordingStitchManager : public SWC::CStitchManager {
public:
    RecordingStitchManager(OMThread* thread, Calls* saves, int* deleted)
        : CStitchManager(thread), saves_(saves), deleted_(deleted) {}
    ~RecordingStitchManager() override { ++*deleted_; }
    bool saveCombinationAsExp(bool dedicated) override {
        saves_->push_back(dedicated ? "exp dedicated" : "exp");
        return true;
    }
    void saveSettings() override { saves_->push_back("settings"); }

private:
    Calls* saves_;
    int* deleted_;
};

class TestManager : public SWC::CSewingControllerMGR {
public:
    TestManager(RecordingController* controller, Calls* saves, int* deleted)
        : controller_(controller), saves_(saves), deleted_(deleted) {}

protected:
    SWC::CStitchManager* createStitchManager(OMThread* thread) override {
        return new RecordingStitchManager(thread, saves_, deleted_);
    }
    SWC::CSwcModeChanger* createModeChanger(SWC::CStitchManager* stitchManager, OMThread* thread) override {
        return new SWC::CSwcModeChanger(getName(), stitchManager, this, thread, controller_);
    }

private:
    RecordingController* controller_;
    Calls* saves_;
    int* deleted_;
};

struct Confirmations : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

}  // namespace

TEST(SewingControllerMGRTest, StandbyAndSewingTables) {
    SWC::CSewingControllerMGR manager;
    struct Case {
        int32_t runMode, subMode;
        bool standby, sewing;
    };
    const Case cases[] = {
        {0, 0, false, true},   {0, 1, false, true},   {0, 91, false, true},  {0, 150, true, false},
        {2, 0, false, false},  {2, 1, false, false},  {2, 92, false, true},  {2, 150, true, false},
        {4, 138, false, true}, {4, 139, true, false}, {6, 5, false, true},   {6, 0, false, true},
        {6, 2, true, false},   {3, 0, true, false},   {3, 91, true, false},  {1, 91, false, false},
        {5, 0, false, false},  {7, 3, false, false},  {8, 91, false, false}, {12, 5, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        EXPECT_EQ(manager.isStandbyMode(c.runMode, c.subMode), c.standby);
        EXPECT_EQ(manager.isSewingMode(c.runMode, c.subMode), c.sewing);
    }
}

TEST(SewingControllerMGRTest, TerminateBeforeCreationDoesNothing) {
    SWC::CSewingControllerMGR manager;
    manager.doTerminate();
    EXPECT_FALSE(manager.isSewingModeActive());
    EXPECT_FALSE(manager.isSilent());
}

TEST(SwcEventsTest, EachIdAnswersOnlyItself) {
    SWC::evSWCStartFading first;
    SWC::evSWCEnterSewingMode token{SYMI::CConfirmationTokenPtr()};
    SWC::evSwcReleaseRewind rewind(1, 2, 3);
    SWC::evSwcFunctionChainFootControllerBackKick last;
    EXPECT_TRUE(first.isTypeOf(3201));
    EXPECT_FALSE(first.isTypeOf(3206));
    EXPECT_TRUE(token.isTypeOf(3206));
    EXPECT_TRUE(rewind.isTypeOf(3232));
    EXPECT_FALSE(rewind.isTypeOf(3231));
    EXPECT_TRUE(last.isTypeOf(3241));
    EXPECT_EQ(rewind.segment, 2);
}

namespace {

class ModeChangerTest : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<testsupport::FrameworkHarness>();
        confirmed_.done = confirmed_.failed = 0;
        deleted_ = 0;
        saves_.clear();
        controller_ = new RecordingController(&deleted_);
        manager_ = std::make_unique<TestManager>(controller_, &saves_, &deleted_);
        manager_->setThread(OMMainThread::instance());
        SWCI::ISewingControllerMGR::setInstance(manager_.get());
        manager_->doCreateSubSystem();
    }
    void TearDown() override {
        if (manager_->getModeChanger() != nullptr) terminate();
        SWCI::ISewingControllerMGR::clearInstance();
        manager_.reset();
        harness_->end();
    }
    SYMI::CConfirmationTokenPtr token() {
        return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&confirmed_));
    }
    void initialize() {
        manager_->doInitialize(token());
        harness_->drain();
    }
    void enter(int32_t runMode, int32_t subMode) {
        manager_->doEnterRunMode(runMode, subMode, token());
        harness_->drain();
    }
    void start() {
        manager_->doStart();
        harness_->drain();
    }
    void prepare(int32_t runMode, int32_t subMode) { manager_->doPrepareModeChange(runMode, subMode, token()); }
    void terminate() {
        manager_->doPrepareTerminate(token());
        harness_->drain();
        manager_->doTerminate();
        harness_->drain();
    }
    std::string state() const { return changer()->getStateName(); }
    SWC::CSwcModeChanger* changer() const { return manager_->getModeChanger(); }
    // Sewing in regular mode and working, with the calls so far forgotten.
    void sewingWorking() {
        initialize();
        enter(0, 0);
        start();
        ASSERT_EQ(state(), "sewingWorking");
        controller_->take();
    }

    std::unique_ptr<testsupport::FrameworkHarness> harness_;
    testsupport::NullSystemMGR system_;
    Confirmations confirmed_;
    RecordingController* controller_ = nullptr;
    Calls saves_;
    int deleted_ = 0;
    std::unique_ptr<TestManager> manager_;
};

}  // namespace

TEST_F(ModeChangerTest, SewingLifeCycleStartsRegularModeAndWorks) {
    initialize();
    EXPECT_EQ(state(), "standby");
    EXPECT_EQ(confirmed_.done, 1);
    EXPECT_FALSE(manager_->isSewingModeActive());
    EXPECT_EQ(controller_->take(), (Calls{"initialize"}));

    enter(0, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    EXPECT_TRUE(manager_->isSewingModeActive());
    EXPECT_EQ(confirmed_.done, 2);
    EXPECT_EQ(controller_->take(), (Calls{"toggleClutch", "prepareSewingMode"}));

    start();
    EXPECT_EQ(state(), "sewingWorking");
    EXPECT_EQ(controller_->take(),
              (Calls{"registerRegular", "conditionsSewing", "recalculate", "enableBus", "busAllowed", "republish 69"}));
}

TEST_F(ModeChangerTest, RunModesSelectTheirSewingMode) {
    struct Case {
        int32_t runMode, subMode;
        const char* state;
        Calls onStart;  // what the mode asks when it starts and works
    };
    const Case cases[] = {
        {2, 91, "sewingModeInitialized", {"toggleClutch", "prepareSewingMode", "registerRegular", "conditionsSewing"}},
        {4, 100, "sewingModeInitialized", {"toggleClutch", "prepareSewingMode", "registerRegular", "conditionsSewing"}},
        {2, 92, "sewingModeInitialized", {"toggleClutch", "prepareSewingMode", "registerRegular", "conditionsBalance"}},
        {2,
         5,
         "sewingModeInitialized",
         {"toggleClutch", "prepareDQPFreeHandSewingMode", "registerFreeHand", "conditionsFreeHand"}},
        {6, 6, "sewingModeInitialized", {"toggleClutch", "prepareDQPSewingMode", "registerDQP", "conditionsDQP"}},
        {6, 0, "standby", {}},
        {2, 150, "standby", {}},
        {3, 0, "standby", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.runMode) + "/" + std::to_string(c.subMode));
        TearDown();
        SetUp();
        initialize();
        controller_->take();
        enter(c.runMode, c.subMode);
        EXPECT_EQ(state(), c.state);
        EXPECT_EQ(confirmed_.done, 2);
        start();
        Calls calls;
        for (const std::string& call : controller_->take()) {
            if (call.rfind("toggle", 0) == 0 || call.rfind("prepare", 0) == 0 || call.rfind("register", 0) == 0 ||
                call.rfind("conditions", 0) == 0)
                calls.push_back(call);
        }
        EXPECT_EQ(calls, c.onStart);
    }
}

TEST_F(ModeChangerTest, StandbySubModeSilencesAndSewingResumesWithoutRestart) {
    sewingWorking();
    prepare(2, 150);
    EXPECT_EQ(state(), "SewingSilent");
    EXPECT_TRUE(manager_->isSilent());
    EXPECT_EQ(controller_->take(), (Calls{"revokeConditions", "unregisterMainDrive", "disableBus", "enterSilent"}));

    prepare(0, 0);
    EXPECT_EQ(state(), "sewingWorking");
    EXPECT_FALSE(manager_->isSilent());
    const Calls calls = controller_->take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "prepareSewingMode"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stopSewingMode"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "supplierReady"), 0);
    EXPECT_EQ(calls.front(), "exitSilent");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "updateStitch -1"), calls.end());
}

TEST_F(ModeChangerTest, ResumeAfterThreadCutOrFootRaisingReadiesTheSupplier) {
    for (int32_t subMode : {152, 154}) {
        SCOPED_TRACE(subMode);
        TearDown();
        SetUp();
        sewingWorking();
        prepare(2, subMode);
        ASSERT_EQ(state(), "SewingSilent");
        prepare(0, 0);
        EXPECT_EQ(controller_->count("supplierReady"), 1);
    }
}

TEST_F(ModeChangerTest, SetupSilencesOnlyWorkingSewing) {
    sewingWorking();
    prepare(3, 0);
    EXPECT_EQ(state(), "SewingSilent");
    EXPECT_EQ(controller_->count("stopSewingMode"), 0);

    TearDown();
    SetUp();
    initialize();
    enter(0, 0);
    prepare(3, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_FALSE(manager_->isSewingModeActive());
    EXPECT_EQ(controller_->count("stopSewingMode"), 1);
    EXPECT_EQ(controller_->count("busNotAllowed"), 1);
    EXPECT_TRUE(saves_.empty());
}

TEST_F(ModeChangerTest, EmbroiderySavesTheCombinationAndSewingRestoresItsSettings) {
    sewingWorking();
    prepare(1, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_EQ(saves_, (Calls{"exp"}));
    EXPECT_EQ(changer()->getPreparedRunMode(), 1);

    enter(1, 0);
    EXPECT_EQ(state(), "readyForModeChange");
    EXPECT_EQ(controller_->count("disableChains"), 1);

    enter(0, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    EXPECT_EQ(saves_, (Calls{"exp", "settings"}));
}

TEST_F(ModeChangerTest, EventsOutsideTheirStatesAreDroppedAndConfirmed) {
    initialize();
    enter(1, 0);  // embroidery in standby
    EXPECT_EQ(state(), "standby");
    start();  // not in sewingModeInitialized
    prepare(0, 0);
    EXPECT_EQ(state(), "standby");
    EXPECT_EQ(changer()->getPreparedRunMode(), 9);

    enter(0, 0);
    prepare(2, 150);  // leaves sewing: only working sewing turns silent
    EXPECT_EQ(state(), "readyForModeChange");
    start();
    enter(0, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    enter(0, 0);  // already sewing
    EXPECT_EQ(state(), "sewingModeInitialized");
    EXPECT_EQ(confirmed_.done, 7);  // five run-mode entries, two prepared changes
    EXPECT_EQ(confirmed_.failed, 0);
}

TEST_F(ModeChangerTest, ImmediatelyBeforeStartRegistrationIsRenewedAfterLeavingWork) {
    sewingWorking();
    controller_->registered = true;
    prepare(0, 200);  // standby
    EXPECT_EQ(controller_->count("unregisterBeforeStart"), 1);
    prepare(0, 0);
    EXPECT_EQ(controller_->count("registerBeforeStart"), 1);
}

TEST_F(ModeChangerTest, LeavingWorkWhileTheMachineRunsStopsTheMainDriveLink) {
    SWC::CSwcMainDrive link(controller_);
    controller_->mainDrive = &link;
    sewingWorking();
    prepare(0, 200);  // standby while standing: the link is not told
    EXPECT_EQ(controller_->count("machineStopped"), 0);
    prepare(0, 0);
    controller_->running = true;
    prepare(0, 200);
    EXPECT_EQ(controller_->count("machineStopped"), 1);
    controller_->mainDrive = nullptr;  // without a link nothing is told
    prepare(0, 0);
    prepare(0, 200);
    EXPECT_EQ(controller_->count("machineStopped"), 1);
}

TEST_F(ModeChangerTest, FailedModeStartStillEntersSewing) {
    controller_->prepares = false;
    initialize();
    enter(0, 0);
    EXPECT_EQ(state(), "sewingModeInitialized");
    EXPECT_TRUE(manager_->isSewingModeActive());
}

TEST_F(ModeChangerTest, TerminationWhileSewingStopsWithoutSavingAndDeletesTheParts) {
    sewingWorking();
    manager_->doPrepareTerminate(token());
    harness_->drain();
    EXPECT_EQ(state(), "readyToTerminate");
    EXPECT_EQ(controller_->count("stopSewingMode"), 1);
    EXPECT_EQ(controller_->count("prepareTerminate"), 1);
    EXPECT_TRUE(saves_.empty());
    manager_->doTerminate();
    harness_->drain();
    EXPECT_EQ(manager_->getModeChanger(), nullptr);
    EXPECT_EQ(deleted_, 2);  // core and stitch manager
}

TEST_F(ModeChangerTest, FailedInitializationFailsTheTokenOnce) {
    controller_->initializes = false;
    initialize();
    EXPECT_EQ(confirmed_.failed, 1);
    EXPECT_EQ(confirmed_.done, 0);
    EXPECT_EQ(manager_->getStitchManager()->getItsISewingController(), controller_);
}

TEST_F(ModeChangerTest, ConfigurationResultIsTheCoreOne) {
    EXPECT_TRUE(manager_->doReadConfiguration());
    controller_->configurationLoads = false;
    EXPECT_FALSE(manager_->doReadConfiguration());
}

TEST_F(ModeChangerTest, GuardedSenderPostsOnceUntilTheEventIsHandled) {
    initialize();
    auto* stitchManager = manager_->getStitchManager();
    stitchManager->enterEditing();
    stitchManager->enterEditing();
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSWCEnterEditing>(), 1U);
    harness_->drain();
    EXPECT_EQ(SWC::nrOfInstances<SWC::evSWCEnterEditing>(), 0U);
    EXPECT_TRUE(stitchManager->isEditing());
    stitchManager->quitEditing();
    EXPECT_FALSE(stitchManager->isEditing());
}

namespace {

using SWC::CSwcHelper;
using HelperParam = CSwcHelper::ParameterPtr;

constexpr uint16_t kRealId = 162;  // SEW_RESTRICTED_RANGE_X

HelperParam realParameter(float value, float lower, float upper) {
    return HelperParam(
        new PARI::CParameter(kRealId, new PARI::CVariant(value), new PARI::CVariant(lower), new PARI::CVariant(upper)));
}

double tempOf(const HelperParam& parameter) { return parameter->getValue(PARI::CParameter::TEMP, true)->asDouble(); }

}  // namespace

TEST(SwcHelperTest, RelativeValueIsAddedAndClampedIntoTheLimits) {
    struct Case {
        float relative;
        bool relativeIsTemporary;
        bool onlyWhenTemporary;
        float absolute;
        double expected;
    };
    const Case cases[] = {
        {3.0F, true, false, 8.0F, 10.0},    // beyond the upper limit
        {1.0F, true, false, 8.0F, 9.0},     //
        {1.0F, false, true, 8.0F, 8.0},     // no temporary value: nothing added
        {1.0F, true, true, 8.0F, 9.0},      //
        {-5.0F, true, false, -2.0F, -5.0},  // below the lower limit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        HelperParam relative = realParameter(0.0F, -5.0F, 10.0F);
        if (c.relativeIsTemporary) {
            relative->setTempFloat(c.relative);
        } else {
            relative->setUserFloat(c.relative);
        }
        HelperParam absolute = realParameter(c.absolute, -5.0F, 10.0F);
        const HelperParam result = CSwcHelper::relative2Abslolut(relative, absolute, c.onlyWhenTemporary);
        EXPECT_NEAR(tempOf(result), c.expected, 1e-6);
        EXPECT_NE(result.get(), relative.get());
    }
}

TEST(SwcHelperTest, FitToResolutionRoundsLimitsAndLayersHalfAwayFromZero) {
    struct Case {
        float value;
        double expected;
    };
    for (const Case& c : {Case{1.1F, 1.0}, Case{1.13F, 1.25}, Case{-1.13F, -1.25}, Case{0.125F, 0.25}}) {
        SCOPED_TRACE(c.value);
        HelperParam p = realParameter(c.value, -1.13F, 2.2F);
        p->setUserFloat(c.value);
        p->setTempFloat(c.value);
        CSwcHelper::fitToResolution(p, 0.25);
        EXPECT_NEAR(tempOf(p), c.expected, 1e-6);
        EXPECT_NEAR(p->getValue(PARI::CParameter::USER, false)->asDouble(), c.expected, 1e-6);
        EXPECT_NEAR(p->getValue(PARI::CParameter::DEFAULT, false)->asDouble(), c.expected, 1e-6);
        EXPECT_NEAR(p->getMinValue()->asDouble(), -1.25, 1e-6);
        EXPECT_NEAR(p->getMaxValue()->asDouble(), 2.25, 1e-6);
    }
    // Four steps a unit are a resolution of 0.25; a whole-number parameter stays one.
    HelperParam steps = realParameter(1.13F, 0.0F, 5.0F);
    CSwcHelper::fitToSteps(steps, 4.0);
    EXPECT_NEAR(steps->getValue(PARI::CParameter::DEFAULT, false)->asDouble(), 1.25, 1e-6);
    HelperParam whole(new PARI::CParameter(kRealId, new PARI::CVariant(int32_t{7})));
    CSwcHelper::fitToResolution(whole, 2.0);
    EXPECT_TRUE(whole->getValue(PARI::CParameter::DEFAULT, false)->isLong());
    EXPECT_EQ(whole->getValue(PARI::CParameter::DEFAULT, false)->asLong(), 8);
}

TEST(SwcHelperTest, NonPositiveResolutionOrStepCountLeavesTheValueWithAWarning) {
    testsupport::TraceCapture capture;
    HelperParam p = realParameter(1.13F, -1.13F, 2.2F);
    p->setTempFloat(1.13F);
    const double value = tempOf(p);
    const double lower = p->getMinValue()->asDouble();
    CSwcHelper::fitToResolution(p, 0.0);
    CSwcHelper::fitToResolution(p, -0.1);
    CSwcHelper::fitToSteps(p, 0.0);
    EXPECT_EQ(tempOf(p), value);
    EXPECT_EQ(p->getMinValue()->asDouble(), lower);
    EXPECT_EQ(capture.count("SEW_RESTRICTED_RANGE_X"), 3);
    EXPECT_TRUE(capture.contains("SWC/Warning"));
}

TEST(SwcHelperTest, NumbersAndRanges) {
    for (auto [value, expected] : {std::pair{2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {0.0, 0}}) {
        EXPECT_EQ(CSwcHelper::roundHalfAwayFromZero(value), expected) << value;
    }
    EXPECT_DOUBLE_EQ(CSwcHelper::getDistance(3.0, -4.0), 5.0);

    float value = 2.5F;
    CSwcHelper::mapToRange(realParameter(0.0F, 0.0F, 100.0F), realParameter(10.0F, 0.0F, 100.0F),
                           realParameter(0.0F, 0.0F, 100.0F), realParameter(100.0F, 0.0F, 100.0F), value);
    EXPECT_FLOAT_EQ(value, 25.0F);
    // Bounds without numbers count as 0 and 1.
    HelperParam text(new PARI::CParameter(kRealId, new PARI::CVariant("none")));
    value = 0.5F;
    CSwcHelper::mapToRange(text, text, realParameter(0.0F, 0.0F, 100.0F), realParameter(10.0F, 0.0F, 100.0F), value);
    EXPECT_FLOAT_EQ(value, 5.0F);
    // A missing bound changes nothing.
    CSwcHelper::mapToRange(HelperParam(), text, text, text, value);
    EXPECT_FLOAT_EQ(value, 5.0F);
}

TEST(SwcHelperTest, CommaSeparatedLists) {
    std::string result = "old";
    EXPECT_FALSE(CSwcHelper::keepTokensNotContaining("X", "AX,BX", result));
    EXPECT_EQ(result, "BX");
    EXPECT_TRUE(CSwcHelper::keepTokensNotContaining("X", "AX,B,C", result));
    EXPECT_EQ(result, "B,C");
    CSwcHelper::keepTokensContaining("A", "AX,BY,CA", result);
    EXPECT_EQ(result, "AX,CA");
    CSwcHelper::keepTokensContainedIn("3A,5B,1C", "foot 3A or 1C", result);
    EXPECT_EQ(result, "3A,1C");
    // Tokens are not trimmed.
    CSwcHelper::keepTokensContainedIn("3A, 1C", "3A,1C", result);
    EXPECT_EQ(result, "3A");

    HelperParam list(new PARI::CParameter(kRealId, new PARI::CVariant("1A,3A")));
    result.clear();
    CSwcHelper::selectAndChoose(result, list, "no match", "fallback", "override", false);
    EXPECT_EQ(result, "fallback");
    CSwcHelper::selectAndChoose(result, list, "3A", "fallback", "override", false);
    EXPECT_EQ(result, "3A");
    CSwcHelper::selectAndChoose(result, list, "3A", "fallback", "override", true);
    EXPECT_EQ(result, "override");
}

TEST(SwcHelperTest, WithoutProcessorQueriesAnswerTheirDefaults) {
    CSwcHelper::setUsp(nullptr);
    HelperParam pressure;
    EXPECT_DOUBLE_EQ(CSwcHelper::getPresserFootPressure(pressure), 0.5);
    EXPECT_TRUE(pressure.isNull());
    double lower = 7.0, upper = 8.0;
    EXPECT_FALSE(CSwcHelper::getMachineRangeX(lower, upper));
    EXPECT_EQ(lower, 7.0);
    EXPECT_FALSE(CSwcHelper::hasLengthMeasuringMode());
    EXPECT_FALSE(CSwcHelper::isCurrentActionValid());
    EXPECT_FALSE(CSwcHelper::isLMSPresserFootRecommended());
}

namespace {

class SewingControllerConfigurationTest : public ControllerFixture {};

}  // namespace

TEST_F(SewingControllerConfigurationTest, ConfigurationIsLoadedFromTheStoreAndAMissingObjectFailsTheStep) {
    auto read = [&] {
        bool result = false;
        onSwc([&] { result = controller().readConfiguration(); });
        return result;
    };
    EXPECT_FALSE(read());  // no store
    EXPECT_FALSE(controller().getItsCSwcConfiguration()->getWantGetSnapShot());

    auto* persistence = new testsupport::TextStore();
    PLAI::IPersistenceMGR::setInstance(persistence);
    persistence->texts["SWC"] = testsupport::authoredText("SWC1.xml");  // the published parameter group
    EXPECT_FALSE(read());                                               // no object
    EXPECT_EQ(controller().getItsCSwcConfiguration()->getNotificationTimeOutSnapShotEnabled(), 333);

    persistence->texts["SWC::CSwcConfiguration"] = testsupport::authoredText("SwcConfiguration1.xml");
    EXPECT_TRUE(read());
    EXPECT_TRUE(controller().getItsCSwcConfiguration()->getWantGetSnapShot());
    EXPECT_FLOAT_EQ(controller().getItsCSwcConfiguration()->getBalanceXResolution(), 0.05F);

    persistence->texts.erase("SWC");  // a group that cannot be loaded fails the step as well
    EXPECT_FALSE(read());
    PLAI::IPersistenceMGR::clearInstance();
    delete persistence;
}

}  // namespace swc_tests
