// The road of a stitch on the authored emulated machine: the main drive turns
// the shaft at 600 rpm, the encoder windows clock the clock generator, the
// coordinate distributor's axes send their requests, and the real needle and
// feed handlers move the emulated steppers in their windows. Time is counted
// in the emulator's ticks of 10 ms and placed in the turn by the encoder.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyom2/cffyhandler.h"
#include "iopi/cstepperramptraversingtimecalculator.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopi/iopiregistration.h"
#include "iopi/istepper.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxom2/cnpxhandler.h"
#include "npxom2/npxom2registration.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/iparamsetstore.h"
#include "pdu/pduregistration.h"
#include "pfe/cstepperoutputpoint.h"
#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcclockgenerator.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswccoorddistributor.h"
#include "swc/cswchelper.h"
#include "swc/cswclogicalaxis.h"
#include "swc/iswccoorddistributor.h"
#include "symi/imanagercb.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "stitchexecutionfakes.h"

namespace swc_tests {
namespace stitchtiming {

using namespace SWC;

namespace {

// Encoder positions (144 a turn; at 600 rpm 100 ms a turn, so position p
// comes p x 100 / 144 ms after the top).
constexpr int32_t kEncoderSize = 144;
constexpr int32_t kFeedSideStep = 36;  // leaving "NPX_Enable": 90 deg, 25 ms
constexpr int32_t kFeedWindow = 40;    // "FFY_Enable" 40..99: 27.8 .. 68.8 ms
constexpr int32_t kFeedWindowLast = 99;
constexpr int32_t kNeedleSideStep = 104;    // entering "NPX_Enable": 260 deg, 72.2 ms
constexpr int32_t kNeedleWindow = 106;      // "NPX_MoveThin" 106..39 (the needle's window over
constexpr int32_t kNeedleWindowLast = 183;  // thin fabric): 73.6 ms .. 27.1 ms of the next turn
// The emulator reports every position a tick passes at once, where the machine
// has 2.8 ms between the feed-side step (90 deg) and "FFY_Enable" (100 deg), and
// 1.4 ms between the needle-side step (260 deg) and "NPX_MoveThin" (265 deg).
// While the drive runs a move, a request that reaches its handler inside the
// open window waits for the next entry; so the shaft is set (by the hand
// wheel, at rest) to end a tick between the two positions, as the machine's
// time between them does. One phase cannot part both pairs at 600 rpm.
constexpr double kFeedPhase = 0.06;    // ticks end at position 37
constexpr double kNeedlePhase = 0.03;  // ticks end at position 105

struct TimedOutcome : SYMI::IManagerCB {
    void confirmDone() override {}
    void confirmFailed() override { ++failed; }
    int failed = 0;
};

double msOf(int32_t position) { return position * 100.0 / kEncoderSize; }

// Something that happened in a tick.
template <typename T>
struct At {
    int tick;
    T value;
};

// The distributor as the clock generator sees it; notes the tick of each step.
class TimedSteps : public ISwcCoordDistributor {
public:
    TimedSteps(CSwcCoordDistributor& real, const std::atomic<int>& tick) : real_(real), tick_(tick) {}
    void applyBalanceAndEnableNeedleBarClutch(CommandPtr& c) override { real_.applyBalanceAndEnableNeedleBarClutch(c); }
    void applyBalance(CommandPtr& c) override { real_.applyBalance(c); }
    void processCommand(CommandPtr& c) override { real_.processCommand(c); }
    void releaseTieUpStitchesIfPending() override { real_.releaseTieUpStitchesIfPending(); }
    bool fitCommandToNeedleBarRanges(CommandPtr& c, bool adjust) override {
        return real_.fitCommandToNeedleBarRanges(c, adjust);
    }
    bool fitToNeedleBarRanges(double& value, bool adjust, bool& adjusted) override {
        return real_.fitToNeedleBarRanges(value, adjust, adjusted);
    }
    CommandPtr getCommandFetchedLast() override { return real_.getCommandFetchedLast(); }
    CommandPtr getCommandBeforeFetch() override { return real_.getCommandBeforeFetch(); }
    CommandPtr getCurrentCommand() override { return real_.getCurrentCommand(); }
    CommandPtr getSavedNextCommand() override { return real_.getSavedNextCommand(); }
    CommandPtr getSavedCurrentCommand() override { return real_.getSavedCurrentCommand(); }
    bool isRelativeCoordsRegion() override { return real_.isRelativeCoordsRegion(); }
    void sendTieUpStitchesParameter() override { real_.sendTieUpStitchesParameter(); }
    void processAbsoluteCoordsTrigger(CommandPtr& c) override { real_.processAbsoluteCoordsTrigger(c); }
    void processRelativeCoordsTrigger(CommandPtr& c) override { real_.processRelativeCoordsTrigger(c); }
    void notifyEnterAbsoluteCoordsWindow() override {
        feedSide.add(tick_.load());
        real_.notifyEnterAbsoluteCoordsWindow();
    }
    void notifyEnterRelativeCoordsWindow() override {
        needleSide.add(tick_.load());
        real_.notifyEnterRelativeCoordsWindow();
    }
    void updateCurrentStitch(int32_t stitch) override { real_.updateCurrentStitch(stitch); }
    void releaseDedicatedTieUpStitches(int32_t count) override { real_.releaseDedicatedTieUpStitches(count); }
    void setRelativeWindowActive(bool active) override { real_.setRelativeWindowActive(active); }
    void setCommandFetchedLast(const CommandPtr& c) override { real_.setCommandFetchedLast(c); }
    void setCommandBeforeFetch(const CommandPtr& c) override { real_.setCommandBeforeFetch(c); }
    void setCurrentCommand(const CommandPtr& c) override { real_.setCurrentCommand(c); }

    msgitest::Log<int> needleSide;
    msgitest::Log<int> feedSide;

private:
    CSwcCoordDistributor& real_;
    const std::atomic<int>& tick_;
};

// The requests the axes send and the positions the handlers announce, by tick.
class TimedRequests : public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                      public FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver,
                      public FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver,
                      public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver,
                      public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver {
public:
    explicit TimedRequests(const std::atomic<int>& tick) : tick_(tick) {}
    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& m) override {
        npx.add({tick_.load(), m.getMm()});
    }
    void onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm& m) override { ffy.add({tick_.load(), m.getFeedMm()}); }
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& m) override { ffx.add({tick_.load(), m.getFeedMm()}); }
    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& m) override {
        if (m.getPositionSteps()) npxStates.add({tick_.load(), *m.getPositionSteps()});
    }
    void onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged& m) override {
        if (m.getWorkFeedSteps() && m.getWorkFeedMm())
            ffyStates.add({tick_.load(), {*m.getWorkFeedSteps(), *m.getWorkFeedMm()}});
    }

    msgitest::Log<At<float>> npx;
    msgitest::Log<At<float>> ffy;
    msgitest::Log<At<float>> ffx;
    msgitest::Log<At<int32_t>> npxStates;
    msgitest::Log<At<std::pair<int32_t, double>>> ffyStates;

private:
    const std::atomic<int>& tick_;
};

// One tick as the test saw it: the encoder position and the two steppers in
// half steps at its end.
struct Tick {
    int32_t position;
    int32_t npx;
    int32_t ffy;
};

class StitchTimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            IOPI::registerCreators();
            NPXOM2::registerCreators();
            PDU::registerCreators();
            return true;
        }();
        (void)registered;
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        FFXI::CMsgFFXWorkFeedStateChanged::resetLastForTest();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        store_.texts = {{"NPXOM2_CNPXHandler", testsupport::authoredText("NPXOM2_CNPXHandler1.xml")},
                        {"FFYOM2_CFFYHandler", testsupport::authoredText("FFYOM2_CFFYHandler1.xml")},
                        {"CFFYStepperAdjustment", testsupport::authoredText("CFFYStepperAdjustment1.xml")},
                        {"FFY", testsupport::authoredText("FFY1.xml")}};
        PARI::IParamSetStore::setInstance(&store_);
        CSwcLogicalAxis::setMyActuationsEnabled(true);
        CSwcHelper::setUsp(&processor_);
        ASSERT_TRUE(testsupport::loadText(testsupport::authoredText("SwcConfiguration1.xml"), configuration_));

        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        swc_ = threads_.thread("SWC", 13);
        npx_ = threads_.thread("NPX", 20);
        ffy_ = threads_.thread("FFY", 20);
        watch_ = threads_.thread("SwcTimingWatch", 20);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection",
                                     "stNeedlePositionX", "stFabricFeedY"});
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, outcome_, testsupport::AuthoredDrive::Options{.speedConversion = true});
        ASSERT_TRUE(mainDrive_->built());
        threads_.runOn(npx_, [&] {
            needle_ = std::make_unique<NPXOM2::CNPXHandler>(npx_);
            ASSERT_TRUE(needle_->readConfiguration(&store_));
        });
        threads_.runOn(ffy_, [&] {
            feed_ = std::make_unique<FFYOM2::CFFYHandler>(ffy_);
            ASSERT_TRUE(feed_->readConfiguration(&store_));
        });
        threads_.runOn(watch_, [&] {
            // The feed X axis as its handler announces itself with the authored mapping.
            FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(
                std::nullopt, {-48, 48, -1.08f, 1.08f, 0, 0.0f});
        });
        threads_.drain();
        // The axes live as long as the process: the feeds are put back where
        // the fresh handlers stand.
        threads_.runOn(swc_, [&] {
            CSwcAxisServer& server = CSwcAxisServer::getInstance();
            ASSERT_TRUE(server.assignAxesForRegularSewing());
            server.getFeedXAxis()->doMove(0.0f);
            server.getFeedYAxis()->doMove(0.0f);
        });
        threads_.drain();
        threads_.runOn(watch_, [&] { requests_ = std::make_unique<TimedRequests>(tick_); });
        threads_.drain();
        ASSERT_EQ(outcome_.failed, 0);
    }
    void TearDown() override {
        threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(0, 0); });
        machine_->step(10);
        threads_.runOn(swc_, [&] {
            generator_.reset();
            steps_.reset();
            distributor_.reset();
        });
        threads_.runOn(watch_, [&] { requests_.reset(); });
        threads_.runOn(npx_, [&] { needle_.reset(); });
        threads_.runOn(ffy_, [&] { feed_.reset(); });
        mainDrive_.reset();
        threads_.drain();
        machine_.reset();
        CSwcHelper::setUsp(nullptr);
        PARI::IParamSetStore::setInstance(nullptr);
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        FFXI::CMsgFFXWorkFeedStateChanged::resetLastForTest();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        IOPI::IIOPointMGR::deleteInstance();
    }

    // The stitch execution for the queued commands, as a sewing mode starts
    // it: the distributor takes the first command, the clock listens to its
    // window; the main drive reports that it drives the shaft (state 1).
    void startSewing() {
        threads_.runOn(swc_, [&] {
            ASSERT_TRUE(CSwcAxisServer::getInstance().assignAxesForRegularSewing());
            distributor_ = std::make_unique<CSwcCoordDistributor>(&controller_, swc_);
            ASSERT_TRUE(distributor_->startBehavior());
            steps_ = std::make_unique<TimedSteps>(*distributor_, tick_);
            generator_ = std::make_unique<CSwcClockGenerator>(&controller_, steps_.get(), swc_);
            ASSERT_TRUE(generator_->startBehavior());
            generator_->registerWindow();
        });
        threads_.runOn(ums_, [&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(1); });
        threads_.drain();
    }
    // Sews the queued commands: the hand wheel sets at rest where in the turn
    // the ticks end, the drive runs up to 600 rpm, and from the next top the
    // shaft turns that many times. What happened before 600 rpm is dropped.
    void sew(double phase, int turns) {
        machine_->setItem("HandwheelTurn_In", phase);
        machine_->step(3);  // the shaft is at rest again
        startSewing();
        firstTick_ = tick_.load();
        ticks_.push_back(record());
        runAt600();
        steady_ = tick_.load();
        toTheTop();
        for (int i = 0; i < turns * 10; ++i) step();
    }
    // What a log recorded at 600 rpm.
    template <typename T>
    std::vector<At<T>> atSpeed(const msgitest::Log<At<T>>& log) const {
        std::vector<At<T>> result;
        for (const auto& entry : log.values())
            if (entry.tick > steady_) result.push_back(entry);
        return result;
    }
    std::vector<int> atSpeed(const msgitest::Log<int>& ticks) const {
        std::vector<int> result;
        for (int tick : ticks.values())
            if (tick > steady_) result.push_back(tick);
        return result;
    }
    // True when a tick at 600 rpm ended at an encoder position in [from, to].
    bool aTickEndsIn(int32_t from, int32_t to) const {
        for (size_t i = static_cast<size_t>(steady_ - firstTick_); i < ticks_.size(); ++i)
            if (from <= ticks_[i].position && ticks_[i].position <= to) return true;
        return false;
    }
    // Up to 600 rpm: until the shaft turns 0.1 turn a tick.
    void runAt600() {
        threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(600, 0); });
        threads_.drain();
        int steady = 0;
        for (int i = 0; i < 100 && steady < 3; ++i) {
            const int32_t before = ticks_.back().position;
            step();
            const int32_t moved = (ticks_.back().position - before + kEncoderSize) % kEncoderSize;
            steady = moved == 14 || moved == 15 ? steady + 1 : 0;
        }
        ASSERT_EQ(steady, 3) << "the shaft did not reach 600 rpm";
    }
    // One tick of 10 ms; the tick's end is recorded.
    void step() {
        ++tick_;
        machine_->step(1);
        ticks_.push_back(record());
    }
    // Ticks until the shaft has passed the top.
    void toTheTop() {
        for (int guard = 0; guard < 20; ++guard) {
            step();
            if (ticks_.back().position < ticks_[ticks_.size() - 2].position) return;
        }
        ADD_FAILURE() << "the shaft does not pass the top";
    }
    Tick record() {
        int32_t position = 0;
        auto* encoder =
            IOPI::IMachinePosition::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("IO_MachinePosition"));
        encoder->getPosition(position);
        return {position, halfSteps("stNeedlePositionX"), halfSteps("stFabricFeedY")};
    }
    static int32_t halfSteps(const char* stepper) {
        auto* point = dynamic_cast<PFE::CStepperOutputPoint*>(
            IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint(stepper)));
        return static_cast<int32_t>(std::lround(point->getPosition() * 400.0));
    }
    const Tick& at(int tick) const { return ticks_.at(static_cast<size_t>(tick - firstTick_)); }
    // True when the shaft reached the position in that tick: the tick's
    // positions run from after the previous tick's end to its own end.
    bool passes(int tick, int32_t position) const {
        const int32_t from = at(tick - 1).position;
        const int32_t to = at(tick).position;
        const int32_t p = position % kEncoderSize;
        return from < to ? from < p && p <= to : from < p || p <= to;
    }
    // The tick's span of the turn in ms from the top, for a failure's message.
    std::string describe(int tick) const {
        std::ostringstream text;
        text << "tick " << tick << " covers " << msOf(at(tick - 1).position) << " .. " << msOf(at(tick).position)
             << " ms after the top";
        return text.str();
    }
    // Ticks in which a stepper changed position, with the change.
    std::vector<At<int32_t>> moves(int32_t Tick::*stepper) const {
        std::vector<At<int32_t>> result;
        for (size_t i = 1; i < ticks_.size(); ++i) {
            const int32_t d = ticks_[i].*stepper - ticks_[i - 1].*stepper;
            if (d != 0) result.push_back({firstTick_ + static_cast<int>(i), d});
        }
        return result;
    }
    // The motion time the handler's ramp gives a move of that many half steps.
    static double motionMs(const IOPI::CStepperRampStrategyPtr& ramp, int32_t maxSteps, int32_t steps) {
        IOPI::CStepperRampTraversingTimeCalculator calculator;
        calculator.calculate(ramp, maxSteps);
        return calculator.getExactTraversingTimeUs(steps) / 1000.0;
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* swc_ = nullptr;
    OMThread* npx_ = nullptr;
    OMThread* ffy_ = nullptr;
    OMThread* watch_ = nullptr;
    TimedOutcome outcome_;
    testsupport::TextStore store_;
    StitchProcessor processor_;
    CSwcConfiguration configuration_;
    StitchController controller_{&processor_, &configuration_};
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<NPXOM2::CNPXHandler> needle_;
    std::unique_ptr<FFYOM2::CFFYHandler> feed_;
    std::unique_ptr<CSwcCoordDistributor> distributor_;
    std::unique_ptr<TimedSteps> steps_;
    std::unique_ptr<CSwcClockGenerator> generator_;
    std::unique_ptr<TimedRequests> requests_;
    std::atomic<int> tick_{0};
    int firstTick_ = 0;
    int steady_ = 0;
    std::vector<Tick> ticks_;
};

}  // namespace

TEST_F(StitchTimingTest, AStraightStitchFeedsOnceInTheFirstFeedWindowAndNeverMovesTheNeedle) {
    processor_.commands = {StitchProcessor::command(0.0, 2.5)};
    sew(kFeedPhase, 4);
    ASSERT_TRUE(aTickEndsIn(36, 39)) << "the phase does not part the feed-side step from \"FFY_Enable\"";

    // Every turn: the needle-side step at 72.2 ms, the feed-side step at 25 ms.
    const std::vector<int> needleSide = atSpeed(steps_->needleSide);
    const std::vector<int> feedSide = atSpeed(steps_->feedSide);
    ASSERT_GE(needleSide.size(), 4u);
    ASSERT_GE(feedSide.size(), 4u);
    for (int tick : needleSide) EXPECT_TRUE(passes(tick, kNeedleSideStep)) << describe(tick);
    for (int tick : feedSide) EXPECT_TRUE(passes(tick, kFeedSideStep)) << describe(tick);
    for (size_t i = 1; i < needleSide.size(); ++i) EXPECT_EQ(needleSide[i] - needleSide[i - 1], 10);
    for (size_t i = 1; i < feedSide.size(); ++i) EXPECT_EQ(feedSide[i] - feedSide[i - 1], 10);

    // The needle is asked for X 0.0 every turn: an unchanged target, no motion.
    for (const auto& request : requests_->npx.values()) EXPECT_EQ(request.value, 0.0f);
    EXPECT_GE(requests_->npx.size(), 4u);
    EXPECT_TRUE(moves(&Tick::npx).empty());
    EXPECT_EQ(ticks_.back().npx, 0);
    EXPECT_EQ(requests_->npxStates.size(), 0u) << "the needle's handler ran a command";

    // The feed: 2.5 mm once, at the first feed-side step; 50 half steps in the
    // next tick, where the shaft enters "FFY_Enable" at 27.8 ms; then unchanged.
    const auto feed = requests_->ffy.values();
    ASSERT_EQ(feed.size(), 1u);
    ASSERT_GT(feed[0].tick, steady_) << "the first stitch was fed below 600 rpm";
    EXPECT_EQ(feed[0].value, 2.5f);
    EXPECT_EQ(feed[0].tick, feedSide[0]);
    const auto feedMoves = moves(&Tick::ffy);
    ASSERT_EQ(feedMoves.size(), 1u);
    EXPECT_EQ(feedMoves[0].value, 50);
    EXPECT_EQ(feedMoves[0].tick, feedSide[0] + 1);
    EXPECT_TRUE(passes(feedMoves[0].tick, kFeedWindow)) << describe(feedMoves[0].tick);
    const auto feedStates = requests_->ffyStates.values();
    ASSERT_EQ(feedStates.size(), 1u);
    EXPECT_EQ(feedStates[0].value, (std::pair<int32_t, double>{50, 2.5}));
    // Started at the window's entry, the ramp ends before the window closes.
    EXPECT_LE(msOf(kFeedWindow) + motionMs(feed_->getLastFeedRamp(), feed_->getMaxSteps(), 50), msOf(kFeedWindowLast));

    // The feed X axis stands at 0.0 already: nothing to send.
    EXPECT_EQ(requests_->ffx.size(), 0u);
}

TEST_F(StitchTimingTest, AZigzagSwingsTheNeedleOncePerTurnInsideItsMoveWindow) {
    for (int i = 0; i < 12; ++i) processor_.commands.push_back(StitchProcessor::command(i % 2 ? 2.0 : -2.0, 1.0));
    sew(kNeedlePhase, 4);
    ASSERT_TRUE(aTickEndsIn(104, 105)) << "the phase does not part the needle-side step from \"NPX_MoveThin\"";

    // The needle alternates +2.0 / -2.0 mm = +40 / -40 half steps (0.1 turn of
    // the motor): each request moves the stepper in the next tick, where the
    // shaft enters "NPX_MoveThin" at 73.6 ms, after the step at 72.2 ms.
    const std::vector<int> needleSide = atSpeed(steps_->needleSide);
    const auto requests = atSpeed(requests_->npx);
    const auto swings = moves(&Tick::npx);
    const auto states = requests_->npxStates.values();
    ASSERT_GE(needleSide.size(), 4u);
    ASSERT_EQ(requests.size(), needleSide.size());
    ASSERT_EQ(swings.size(), needleSide.size());
    ASSERT_EQ(states.size(), needleSide.size());
    for (size_t i = 0; i < needleSide.size(); ++i) {
        const int tick = needleSide[i];
        EXPECT_EQ(requests[i].tick, tick);
        EXPECT_EQ(std::fabs(requests[i].value), 2.0f);
        EXPECT_TRUE(passes(tick, kNeedleSideStep)) << describe(tick);
        EXPECT_EQ(swings[i].tick, tick + 1);
        EXPECT_TRUE(passes(swings[i].tick, kNeedleWindow)) << describe(swings[i].tick);
        const int32_t target = static_cast<int32_t>(std::lround(requests[i].value * 20.0f));
        EXPECT_EQ(at(swings[i].tick).npx, target);
        EXPECT_EQ(states[i].value, target);
        if (i > 0) {
            EXPECT_EQ(requests[i].value, -requests[i - 1].value);
        }
    }
    // One swing a turn.
    for (size_t i = 1; i < swings.size(); ++i) EXPECT_EQ(swings[i].tick - swings[i - 1].tick, 10);
    // The widest swing of the pattern (80 half steps) ends inside the window.
    EXPECT_LE(msOf(kNeedleWindow) + motionMs(needle_->getDefault(), needle_->getMaxSteps(), 80),
              msOf(kNeedleWindowLast));

    // The feed: 1.0 mm = 20 half steps, once.
    const auto feed = requests_->ffy.values();
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].value, 1.0f);
    const auto feedMoves = moves(&Tick::ffy);
    ASSERT_EQ(feedMoves.size(), 1u);
    EXPECT_EQ(feedMoves[0].value, 20);
    const auto feedStates = requests_->ffyStates.values();
    ASSERT_EQ(feedStates.size(), 1u);
    EXPECT_EQ(feedStates[0].value, (std::pair<int32_t, double>{20, 1.0}));
}

TEST_F(StitchTimingTest, OneTurnOfTheHandWheelClocksOneStitch) {
    processor_.commands = {StitchProcessor::command(0.0, 2.5)};
    startSewing();
    // The drive is at rest: the hand wheel turns the shaft.
    threads_.runOn(ums_, [&] { UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender().send(0); });
    threads_.drain();
    // From the top the shaft starts inside the window: leaving it first
    // clocks nothing; from then on each turn clocks both steps once.
    for (size_t turn = 1; turn <= 3; ++turn) {
        for (double quarter : {0.25, 0.5, 0.75, 0.0}) {
            machine_->setItem("HandwheelTurn_In", quarter);
            machine_->step(10);
        }
        EXPECT_EQ(steps_->needleSide.size(), turn);
        EXPECT_EQ(steps_->feedSide.size(), turn - 1);
    }
}

}  // namespace stitchtiming
}  // namespace swc_tests
