// The emulated stepper: immediate and stepwise motions of a ramp strategy,
// the limits, the sensor end conditions and the quarter-step snapping.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "iopi/cstepperrampstrategycalculatedramp.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/idigitalinput.h"
#include "iopi/iinterruptcb.h"
#include "iopmgr/ciopointmgr.h"
#include "pfe/cstepperoutputpoint.h"
#include "pfetestsupport.h"
#include "platform/registrystore.h"
#include "support/tracecapture.h"

namespace pfe_tests {

using namespace pfetest;
using IOPI::CStepperRampStrategyPtr;

namespace {

// Serves as both kinds of callback, and the counter that moves tells which one was used: motions
// without an end condition argument count interrupts, the others count motions. Counts add up over
// a whole test. stepsAfter starts at 99 so that a reported 0 can be told from no report.
class Done : public IOPI::IInterruptCB, public IOPI::IStepper::IStepperMotionDoneCB {
public:
    void onInterrupt() override { ++interrupts; }
    void onMotionDone(int32_t s, int32_t after) override {
        ++motions;
        status = s;
        stepsAfter = after;
    }
    int interrupts = 0;
    int motions = 0;
    int32_t status = 0;
    int32_t stepsAfter = 99;
};

// A sensor whose level the test computes (from the stepper's position, say).
class Sensor : public IOPI::IDigitalInput {
public:
    // The function is evaluated again on each getValue(), so the level follows the stepper while a
    // motion is still running.
    explicit Sensor(std::function<uint32_t()> level) : level_(std::move(level)) {}
    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getRangeMax() override { return 1; }
    uint32_t getRangeMin() override { return 0; }
    bool getValue(uint32_t& value) override {
        value = level_();
        return true;
    }
    // Callbacks are refused, so this sensor never announces an edge itself; whoever needs one has
    // to compare successive values.
    bool setInterruptCB(IOPI::IInterruptCB*) override { return false; }
    bool removeInterruptCB(IOPI::IInterruptCB*) override { return false; }

private:
    std::function<uint32_t()> level_;
};

// Tables (when withTable), a divisor of 1 and the given ramp: simple times, or calculated for 0 times.
CStepperRampStrategyPtr strategy(const std::vector<uint16_t>& times, bool withTable = true) {
    // The order of the children matters: the table is set before the child that uses it. Each
    // child is handed over in a smart pointer as soon as it is set up.
    auto* root = new IOPI::CStepperRampStrategyRoot();
    // Without this child the strategy can still be prepared, because the child that uses a table
    // remains, but executing it fails.
    if (withTable) {
        auto* table = new IOPI::CStepperRampStrategySetCurrentTable();
        table->setTable(0, IOPI::IStepperRampStrategy::CurrentTable(16, 7));
        root->addChild(CStepperRampStrategyPtr(table));
    }
    auto* use = new IOPI::CStepperRampStrategyUseCurrentTable();
    auto* divisor = new IOPI::CStepperRampStrategyUseStepDivisor();
    divisor->setValue(1);
    root->addChild(CStepperRampStrategyPtr(use));
    root->addChild(CStepperRampStrategyPtr(divisor));
    if (times.empty()) {
        // An empty list selects the ramp calculated between step times of 1000 and 300, which fits
        // any number of steps. The simple ramp has one time per step, so 8 times play 8 steps and
        // no more.
        auto* ramp = new IOPI::CStepperRampStrategyCalculatedRamp();
        ramp->setStepTimes(1000, 300);
        root->addChild(CStepperRampStrategyPtr(ramp));
    } else {
        auto* ramp = new IOPI::CStepperRampStrategySimpleRamp();
        ramp->setRamp(times);
        root->addChild(CStepperRampStrategyPtr(ramp));
    }
    return CStepperRampStrategyPtr(root);
}

class StepperTest : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // A position saved by an earlier test would replace the InitialValue of 0, and the
        // absolute positions below would no longer hold.
        platform::RegistryStore::instance().deleteValue("Software\\Corvane\\Tqx\\PFE\\Expressions\\stTest", "Value");
    }
    void TearDown() override {
        // The network goes first, while the manager that holds its points still exists.
        NetworkTest::TearDown();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // A stepper "stTest" of the reduction within [min, max], watched by a sink.
    PFE::CStepperOutputPoint* make(double reduction, double min, double max) {
        // The expressions are made inside on(), and build() then joins them to a network under the
        // names that ref() uses. Call it once per test, before anything that uses sink_.
        PFE::CExpression* stepper = nullptr;
        on([&] {
            stepper = expr("StepperOutputPoint", {{"PointId", str("stTest")},
                                                  {"Description", str("test stepper")},
                                                  {"RangeMin", uns(0)},
                                                  {"RangeMax", uns(100)},
                                                  {"SynchStep", uns(0)},
                                                  {"Reduction", flt(reduction)},
                                                  {"InitialValue", flt(0)},
                                                  {"MinValue", flt(min)},
                                                  {"MaxValue", flt(max)}});
            sink_ = new Sink(ref("stTest"));
        });
        build({{"stTest", stepper}, {"Watch", sink_}});
        auto* point = dynamic_cast<PFE::CStepperOutputPoint*>(
            IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("stTest")));
        // An ASSERT is not possible in a function that returns a value, so a failed lookup is
        // reported here and the null pointer still reaches the caller.
        EXPECT_NE(point, nullptr);
        return point;
    }
    // Null until make() has run. Its list holds the changed positions in order.
    Sink* sink_ = nullptr;
};

}  // namespace

TEST_F(StepperTest, AnImmediateMotionMovesStepByStepAndCallsBackBeforeItReturns) {
    PFE::CStepperOutputPoint* stepper = make(1, -10, 10);
    Done done;
    EXPECT_FALSE(stepper->doPrepareMotion(8, 0));  // no strategy yet
    stepper->setRampStrategy(strategy(std::vector<uint16_t>(8, 500)));
    ASSERT_TRUE(stepper->doPrepareMotion(8, 0));
    EXPECT_TRUE(stepper->doExecuteMotion(&done));
    // Nothing is drained between the call and this check: the callback came from within
    // doExecuteMotion().
    EXPECT_EQ(done.interrupts, 1);
    // With a reduction of 1 a full step is 0.25 units, and the sink sees each of the 8 positions,
    // not just the last.
    EXPECT_EQ(sink_->seen, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0}));
    EXPECT_EQ(stepper->getPhase(), 0);

    // Backwards again, through the same steps.
    ASSERT_TRUE(stepper->doPrepareMotion(-8, 0));
    EXPECT_TRUE(stepper->doExecuteMotion(&done));
    EXPECT_DOUBLE_EQ(stepper->getPosition(), 0.0);
}

TEST_F(StepperTest, TheLimitsClampThePositionButTheMotionGoesOn) {
    PFE::CStepperOutputPoint* stepper = make(1, 0, 1.5);
    Done done;
    stepper->setRampStrategy(strategy(std::vector<uint16_t>(8, 500)));
    ASSERT_TRUE(stepper->doPrepareMotion(8, 0));
    EXPECT_TRUE(stepper->doExecuteMotion(&done));
    EXPECT_EQ(done.interrupts, 1);
    // The sixth step reaches the maximum of 1.5. Steps 7 and 8 leave the position there, so the
    // sink gets no further value, yet the motion succeeds and calls back.
    EXPECT_EQ(sink_->seen, (std::vector<double>{0.25, 0.5, 0.75, 1.0, 1.25, 1.5}));
}

TEST_F(StepperTest, AnImmediateMotionFailsWithoutACurrentTableOrWithStepsLeft) {
    PFE::CStepperOutputPoint* stepper = make(1, -10, 10);
    Done done;
    stepper->setRampStrategy(strategy(std::vector<uint16_t>(4, 500), false));
    // Preparing does not notice the missing table; only the execution reports it.
    ASSERT_TRUE(stepper->doPrepareMotion(4, 0));
    EXPECT_FALSE(stepper->doExecuteMotion(&done));
    EXPECT_DOUBLE_EQ(stepper->getPosition(), 1.0);  // the steps made stay made
    stepper->setRampStrategy(strategy(std::vector<uint16_t>(4, 500)));
    // Six steps meet a ramp of four times, so two steps are left without a time and the execution
    // fails.
    ASSERT_TRUE(stepper->doPrepareMotion(6, 0));
    EXPECT_FALSE(stepper->doExecuteMotion(&done));
    // Covers both failures above: neither of them calls back.
    EXPECT_EQ(done.interrupts, 0);
}

TEST_F(StepperTest, AStepwiseMotionStopsAfterTheEdgeWithItsDeceleration) {
    PFE::CStepperOutputPoint* stepper = make(1, -100, 100);
    // The level depends on the position itself: 10 steps of 0.25 reach 2.5 and raise it in the
    // middle of the motion.
    Sensor sensor([&] { return stepper->getPosition() >= 2.5 ? 1u : 0u; });  // after step 10
    Done done;
    stepper->setRampStrategy(strategy({}));
    ASSERT_TRUE(stepper->doPrepareMotion(100, 0));
    ASSERT_TRUE(stepper->doExecuteMotion(IOPI::IStepper::EC_POSITIVE_EDGE, &sensor, &done));
    EXPECT_EQ(done.motions, 1);
    EXPECT_EQ(done.status, 1);
    // The added 0.5 makes the cast round to the nearest step instead of cutting off: a position of
    // 3.75 gives 15.5 and so 15 steps.
    const int made = static_cast<int>(stepper->getPosition() / 0.25 + 0.5);
    const int afterEdge = made - 10;
    EXPECT_GT(afterEdge, 0);
    EXPECT_LT(afterEdge, 10);  // the ramp-down only
    // Steps made beyond the edge are reported as a negative number: stopping at step 15 would give
    // -5.
    EXPECT_EQ(done.stepsAfter, -afterEdge);

    // A sensor already high gives no edge: the whole motion, 0 after it.
    ASSERT_TRUE(stepper->doPrepareMotion(-20, 0));
    ASSERT_TRUE(stepper->doExecuteMotion(IOPI::IStepper::EC_POSITIVE_EDGE, &sensor, &done));
    EXPECT_EQ(done.stepsAfter, 0);
    EXPECT_NEAR(stepper->getPosition(), (made - 20) * 0.25, 1e-9);
}

TEST_F(StepperTest, AStepwiseMotionIsRefusedWhenItCannotBePlayed) {
    // The wide limits keep position out of the question: 4001 steps are 1000.25 units, well within
    // 2000.
    PFE::CStepperOutputPoint* stepper = make(1, -2000, 2000);
    testsupport::TraceCapture capture;
    Done done;
    stepper->setRampStrategy(strategy({}));
    // An end condition without a sensor.
    ASSERT_TRUE(stepper->doPrepareMotion(10, 0));
    EXPECT_FALSE(stepper->doExecuteMotion(IOPI::IStepper::EC_BOTH_EDGES, nullptr, &done));
    // More steps than the recorder holds.
    ASSERT_TRUE(stepper->doPrepareMotion(4001, 0));
    EXPECT_FALSE(stepper->doExecuteMotion(IOPI::IStepper::EC_NONE, nullptr, &done));
    // Without a current table.
    stepper->setRampStrategy(strategy({500, 500}, false));
    ASSERT_TRUE(stepper->doPrepareMotion(2, 0));
    EXPECT_FALSE(stepper->doExecuteMotion(IOPI::IStepper::EC_NONE, nullptr, &done));
    EXPECT_EQ(done.motions, 0);
    // These motions are refused before the first step, unlike an immediate motion, which keeps the
    // steps made before it fails.
    EXPECT_TRUE(sink_->seen.empty());
}

TEST_F(StepperTest, QuarterStepsSnapThePositionToTheMotorPhase) {
    PFE::CStepperOutputPoint* stepper = make(1, -10, 10);
    Done done;
    EXPECT_TRUE(stepper->executeMultiStep(&done, nullptr, 0, 0, 0, true, 1, true, 4, 0, 0));
    // One full step is 4 quarter steps, so the phase is now 4, the starting point of the sum
    // below.
    EXPECT_DOUBLE_EQ(stepper->getPosition(), 0.25);
    EXPECT_EQ(done.interrupts, 1);
    IOPI::CMultiStepEntry entries[2];
    EXPECT_TRUE(stepper->executeMultiStep(nullptr, entries, 2, 1, 0, false, 3, false, 0, 0, 0));
    // The phase runs from 0 to 15, so 4 - 12 = -8 wraps round to 8. In units, 12 quarter steps are
    // three full steps or 0.75.
    EXPECT_EQ(stepper->getPhase(), 8);  // 4 - 6 x 2 quarter steps
    EXPECT_DOUBLE_EQ(stepper->getPosition(), 0.25 - 0.75);
    EXPECT_EQ(stepper->prepareQuarterStepMotion(5, 1, true, 0).getValue(), 80u);
    // The callback of a quarter-step motion is set separately, before the motion is executed.
    stepper->setQuarterStepMotionCB(&done);
    stepper->executeQuarterStepMotion();
    EXPECT_EQ(stepper->getPhase(), 13);
    // One from the first multi-step and one from the quarter-step motion; the multi-step in
    // between was given no callback.
    EXPECT_EQ(done.interrupts, 2);
}

}  // namespace pfe_tests
