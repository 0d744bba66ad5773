// The needle-bar clutch and its magnet on the authored emulated machine's
// "doNbcMagnet", with window messages injected and a manual tick; the settle
// time of the magnet is read from a clock of the test.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "iopi/iiopointmgr.h"
#include "iopi/iopiregistration.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcsetbastingmagnet.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcstatechanged.h"
#include "nbcom3/cneedlebarclutch.h"
#include "pfe/cexpression.h"
#include "support/emulatedmachine.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace nbcom3_tests {

using NBCOM3::CNeedleBarClutch;

namespace {

// The clock is written by the test thread through later() and read through testClock() as the
// clutch's time source, hence the atomic. It is not reset between tests and only grows, so a test
// may rely on time differences but not on absolute values.
std::atomic<uint64_t> gNowUs{1000000};
uint64_t testClock() { return gNowUs.load(); }

// Counts the confirmations of the clutch's start phase. The token built in SetUp holds a pointer
// to this object, so it has to outlive the clutch; phase_ is declared before clutch_ for that.
struct ClutchPhase : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// The other side: announcements and what the main drive is told about "NBC_Set".
class ClutchWatch : public NBCI::CMsgNBCStateChanged::CMsgNBCStateChangedReceiver,
                    public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver,
                    public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgNBCStateChanged(const NBCI::CMsgNBCStateChanged& m) override { states.add(m.isClutched()); }
    void onMsgUMSPositionSetMaxSpeed(const UMSI::CMsgUMSPositionSetMaxSpeed& m) override {
        // The brake is mentioned only when it is asked for, so an expected text such as "NBC_Set
        // max 800" also asserts that no brake was requested.
        drive.add(m.getWindowName() + " max " + std::to_string(m.getSpeedRpm()) + (m.getUseBrake() ? " brake" : ""));
    }
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override {
        drive.add(m.getWindowName() + " min " + std::to_string(m.getMinTimeUs()) + (m.getUseBrake() ? " brake" : ""));
    }
    msgitest::Log<bool> states;
    msgitest::Log<std::string> drive;
};

// The clutch lives on the NBC thread, the emulated machine works with PFE, and SWC plays everybody
// else: it sends the requests and window messages and owns the watch. Each sending helper drains
// the threads before it returns, so a test can read the magnet, the state name and the logs right
// after the call.
class ClutchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The creators are registered once per process: the static is initialised by the first
        // test, and the later ones skip the lambda.
        static const bool registered = [] {
            IOPI::registerCreators();
            return true;
        }();
        (void)registered;
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // Set before the clutch is built, so that no magnet time is taken from another clock;
        // TearDown takes it back only after the clutch is gone.
        CNeedleBarClutch::CMagnetState::setClockForTest(&testClock);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        pfe_ = threads_.thread("PFE", 15);
        nbc_ = threads_.thread("NBC", 13);
        other_ = threads_.thread("SWC", 20);
        machine_ =
            std::make_unique<testsupport::EmulatedMachine>(threads_, pfe_, std::vector<std::string>{"doNbcMagnet"});
        threads_.runOn(other_, [&] { watch_ = std::make_unique<ClutchWatch>(); });
        // An ASSERT in the lambda leaves only the lambda. If resolveRelations() fails,
        // initialize() is not reached, phase_.done stays 0 and the check after the drain ends
        // SetUp.
        threads_.runOn(nbc_, [&] {
            clutch_ = std::make_unique<CNeedleBarClutch>(nbc_);
            ASSERT_TRUE(clutch_->resolveRelations());
            clutch_->initialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)));
            ASSERT_TRUE(clutch_->start());
        });
        threads_.drain();
        ASSERT_EQ(phase_.done, 1);
        // Moves the clock on by 20 ms (20000 us), so that a test does not begin within the settle
        // time, where a first reading can still report the old state.
        later(20);
    }
    void TearDown() override {
        // The clutch and the watch are destroyed on the threads that built them. The machine and
        // then the point manager follow, once nothing that uses them is left.
        threads_.runOn(nbc_, [&] { clutch_.reset(); });
        threads_.runOn(other_, [&] { watch_.reset(); });
        threads_.drain();
        machine_.reset();
        CNeedleBarClutch::CMagnetState::setClockForTest(nullptr);
        IOPI::IIOPointMGR::deleteInstance();
    }
    // The magnet's settle time passes.
    static void later(uint64_t ms) { gNowUs += ms * 1000; }
    template <class Sender, class... Args>
    void send(Args... args) {
        threads_.runOn(other_, [&] {
            Sender sender;
            sender.send(args...);
        });
        threads_.drain();
    }
    void enable(bool on) { send<NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender>(on); }
    void command(int32_t c) { send<NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchSender>(c); }
    void basting(int32_t v) { send<NBCI::CMsgNBCSetBastingMagnet::CMsgNBCSetBastingMagnetSender>(v); }
    void window(const char* name, bool in) {
        threads_.runOn(other_, [&] {
            UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender sender;
            sender.send(name, in, 1, 0);
        });
        threads_.drain();
        // The magnet may have been switched by this message, so its settle time passes before the
        // next one. A stitch() of four messages thus takes 80 ms on the test clock.
        later(20);
    }
    // One stitch: through "NBC_Set" and then "NBC_State".
    void stitch() {
        // When enabled, entering "NBC_Set" switches the magnet and leads from Idle to Prepare;
        // entering "NBC_State" announces the state and leads back to Idle. Leaving "NBC_State"
        // reads once more, which adds nothing if the state is unchanged.
        window("NBC_Set", true);
        window("NBC_Set", false);
        window("NBC_State", true);
        window("NBC_State", false);
    }
    // Read from the emulated machine, so the tests check what arrives at the output and not what
    // the clutch believes it has set.
    double magnet() { return machine_->top("doNbcMagnet")->getValue(); }
    std::vector<bool> states() { return watch_->states.values(); }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* nbc_ = nullptr;
    OMThread* other_ = nullptr;
    ClutchPhase phase_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<ClutchWatch> watch_;
    std::unique_ptr<CNeedleBarClutch> clutch_;
};

}  // namespace

TEST_F(ClutchTest, DisabledTheWindowsNeverSwitchTheMagnetButLeavingTheStateWindowAnnounces) {
    EXPECT_EQ(clutch_->getStateName(), "disable");
    EXPECT_EQ(magnet(), 0.0);
    // The declutch request is there before the windows pass, so a magnet still at 0 shows that the
    // disabled state holds it back.
    command(1);
    stitch();
    EXPECT_EQ(magnet(), 0.0);
    // The first reading is announced, an unchanged one is not.
    EXPECT_EQ(states(), std::vector<bool>{true});
    stitch();
    EXPECT_EQ(states(), std::vector<bool>{true});
}

TEST_F(ClutchTest, EnablingLimitsTheSetWindowOnceAndDisablingReleasesItWithTheMagnetOff) {
    enable(true);
    enable(true);
    EXPECT_EQ(watch_->drive.values(), std::vector<std::string>{"NBC_Set max 800"});
    EXPECT_EQ(clutch_->getStateName(), "Idle");
    // The magnet is switched on first, so that the 0.0 below can only come from disabling.
    basting(1);
    EXPECT_EQ(magnet(), 1.0);
    enable(false);
    EXPECT_EQ(watch_->drive.values(), (std::vector<std::string>{"NBC_Set max 800", "NBC_Set min 0"}));
    EXPECT_EQ(magnet(), 0.0);
    EXPECT_EQ(clutch_->getStateName(), "disable");
}

TEST_F(ClutchTest, TheCommandSwitchesTheMagnetInTheSetWindowAndTheStateIsAnnouncedOnChange) {
    enable(true);
    struct Case {
        int32_t command;
        double magnet;
        std::vector<bool> announced;
    };
    // The rows build on each other: announced is the whole log up to that row. Magnet on means
    // declutched, hence false for command 1; commands 0 and 2 both end with the magnet off and
    // announce true.
    const std::vector<Case> cases{
        {1, 1.0, {false}},
        {0, 0.0, {false, true}},
        {1, 1.0, {false, true, false}},
        {2, 0.0, {false, true, false, true}},
    };
    for (const Case& c : cases) {
        command(c.command);
        window("NBC_Set", true);
        EXPECT_EQ(magnet(), c.magnet) << c.command;
        EXPECT_EQ(clutch_->getStateName(), "Prepare");
        // A second entry while in Prepare is not taken.
        window("NBC_Set", true);
        EXPECT_EQ(clutch_->getStateName(), "Prepare");
        window("NBC_State", true);  // in Prepare: announces and goes back to Idle
        EXPECT_EQ(clutch_->getStateName(), "Idle");
        window("NBC_State", false);
        window("NBC_Set", false);
        EXPECT_EQ(states(), c.announced) << c.command;
    }
}

TEST_F(ClutchTest, TheBastingMagnetOverridesTheAutomaticControlUntilMinusOne) {
    enable(true);
    stitch();  // clutched: true announced
    basting(1);
    EXPECT_EQ(magnet(), 1.0);
    EXPECT_EQ(NBCI::CMsgNBCSetBastingMagnet::getLastBastingMagnetOn(), 1);
    command(0);
    window("NBC_Set", true);
    EXPECT_EQ(magnet(), 1.0);
    // Leaving the window ends Prepare. Without that, the following entry into "NBC_State" would
    // announce the declutched state instead of doing nothing.
    window("NBC_Set", false);
    window("NBC_State", true);   // in Idle: nothing
    window("NBC_State", false);  // not automatic: nothing
    EXPECT_EQ(states(), std::vector<bool>{true});
    window("NBC_Set", true);
    window("NBC_State", true);  // in Prepare: announced even so
    EXPECT_EQ(states(), (std::vector<bool>{true, false}));
    // -1 hands the magnet back and cancels a pending declutch.
    command(1);
    basting(-1);
    EXPECT_FALSE(clutch_->isDeclutchRequested());
    // Both windows are still open from the steps above. They are left first, so that the next
    // "NBC_Set" is a fresh entry, on which the automatic control switches the magnet again.
    window("NBC_State", false);
    window("NBC_Set", false);
    window("NBC_Set", true);
    EXPECT_EQ(magnet(), 0.0);
    // Values other than 1, 0 and -1 are ignored.
    basting(5);
    EXPECT_EQ(magnet(), 0.0);
}

TEST_F(ClutchTest, TheMagnetGoesOffByItselfAfterSixSecondsAndSwitchingOnAgainRestartsThem) {
    // Basting works without enable(). The six seconds run on the manual tick of 10 ms, not on the
    // test clock: after 400 + 400 ticks 8000 ms have passed since the first request but only 4000
    // ms since the second, and 210 more make 6100 ms.
    basting(1);
    threads_.advance(400);
    basting(1);  // again: the 6000 ms start anew
    threads_.advance(400);
    EXPECT_EQ(magnet(), 1.0);
    threads_.advance(210);
    EXPECT_EQ(magnet(), 0.0);
    EXPECT_FALSE(clutch_->getMagnet()->isOn());
}

TEST_F(ClutchTest, TheFirstReadingWithinTheSettleTimeReportsTheOldState) {
    CNeedleBarClutch::CMagnetState* magnetState = clutch_->getMagnet();
    basting(1);
    later(3);
    testsupport::TraceCapture capture;
    // Both start with the opposite of the expected value, so a reading that did not take place
    // would fail the test.
    bool first = true;
    bool second = false;
    // The old state is reported once per switching: the clock stands still between the two calls,
    // yet the second already gives the new state. A caller that reads twice therefore gets two
    // answers.
    threads_.runOn(nbc_, [&] {
        first = magnetState->isMagnetized();
        second = magnetState->isMagnetized();
    });
    threads_.drain();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_TRUE(capture.contains(" Magnet is not (de) magnetized Magnet: "));
    // After the settle time the first reading is the new state.
    basting(0);
    // 3 ms were too short, 8 ms are enough: the settle time lies between them.
    later(8);
    threads_.runOn(nbc_, [&] { first = magnetState->isMagnetized(); });
    threads_.drain();
    EXPECT_FALSE(first);
}

}  // namespace nbcom3_tests
