// The needle position X conversions, the kept state and the script commands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxi/npxiregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace npxi_tests {

using namespace NPXI;

namespace {

// 16 steps over 8 mm, so 2 steps per mm, with 0 mm at step 8.
const NPXMapping kSmall{0, 16, -4.0f, 4.0f, 8, 0.0f};
// 180 steps over 9 mm, so 20 steps per mm, with 0 mm at step 0. The command tests below use this
// mapping: 20 steps are 1.0 mm, 40 steps 2.0 mm.
const NPXMapping kAxis{-90, 90, -4.5f, 4.5f, 0, 0.0f};

TEST(NeedleMapping, MmToStepsRoundsHalfAwayFromZero) {
    struct Case {
        double mm;
        int32_t steps;
    };
    // The offset from the reference is rounded, not the final step: 0.25 mm is an offset of 0.5,
    // rounded to 1, giving 9; -0.25 mm is -0.5, rounded to -1, giving 7. Rounding the sum 7.5 away
    // from zero would give 8.
    for (const Case& c : {Case{1.5, 11}, Case{0.2, 8}, Case{0.25, 9}, Case{-0.25, 7}, Case{-4.0, 0}, Case{4.0, 16}})
        EXPECT_EQ(kSmall.mmToSteps(c.mm), c.steps) << c.mm;
    for (const auto& [steps, mm] : std::vector<std::pair<int32_t, float>>{{9, 0.5f}, {11, 1.5f}, {0, -4.0f}})
        EXPECT_FLOAT_EQ(kSmall.stepsToMm(steps), mm) << steps;
    EXPECT_EQ(kAxis.mmToSteps(2.0), 40);
}

TEST(NeedleMapping, NoNumberAndEqualEndsGiveNoSteps) {
    EXPECT_EQ(kSmall.mmToSteps(std::nan("")), std::nullopt);
    EXPECT_EQ(kSmall.mmToSteps(std::numeric_limits<double>::infinity()), std::nullopt);
    // A finite number too, but its step count does not fit into 32 bits, so it has to be caught
    // before the conversion to an integer.
    EXPECT_EQ(kSmall.mmToSteps(1.0e30), std::nullopt);
    // Equal ends in steps, equal ends in mm, and an end that is not a number. None of them yields
    // a usable ratio of steps to mm, so even an ordinary 1.0 mm has no step count.
    for (const NPXMapping& m : {NPXMapping{5, 5, -4.0f, 4.0f, 0, 0.0f}, NPXMapping{0, 16, 1.0f, 1.0f, 0, 0.0f},
                                NPXMapping{0, 16, -4.0f, std::nanf(""), 0, 0.0f}}) {
        EXPECT_TRUE(m.isDegenerate());
        EXPECT_EQ(m.mmToSteps(1.0), std::nullopt);
    }
}

// The travel is the step range, both ends included, whichever end is the larger.
TEST(NeedleMapping, TheAxisReachesItsStepRangeAndRefusesWhatLiesBeyond) {
    // The same travel with the ends swapped. Code that compared with the first end as the minimum
    // would refuse every step here.
    const NPXMapping reversed{16, 0, -4.0f, 4.0f, 8, 0.0f};
    for (const NPXMapping& m : {kSmall, reversed}) {
        for (const int64_t steps : {int64_t{0}, int64_t{8}, int64_t{16}}) {
            EXPECT_TRUE(m.reaches(steps)) << steps;
            // An empty text means that the move is accepted; callers test for it instead of a
            // separate flag.
            EXPECT_EQ(m.refusalOf("x", steps), "");
        }
        for (const int64_t steps : {int64_t{-1}, int64_t{17}, int64_t{INT32_MAX}, int64_t{INT32_MIN}})
            EXPECT_FALSE(m.reaches(steps));
    }
    EXPECT_EQ(kAxis.refusalOf("PositionSteps 91", 91),
              "PositionSteps 91 lies beyond the axis's travel of -90 to 90 steps");
}

// A position in mm from outside: beyond the travel, too far to convert, or not a number at all.
TEST(NeedleMapping, APositionInMmBeyondTheTravelOrNotFiniteIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    // The refusal depends on how far the conversion gets. 4.5 mm is 8 + 9 = 17 steps, one beyond
    // 16, and the text can name the travel; 1e30 mm gives no step count and the text leaves the
    // range out; NaN and the infinities are refused as numbers.
    const struct {
        double mm;
        const char* refusal;
    } cases[] = {
        {4.0, ""},
        {-4.0, ""},
        {4.5, "Mm lies beyond the axis's travel of 0 to 16 steps"},
        {1.0e30, "Mm lies beyond the axis's travel"},
        {std::nan(""), "Mm is not a finite number"},
        {inf, "Mm is not a finite number"},
        {-inf, "Mm is not a finite number"},
    };
    for (const auto& c : cases) EXPECT_EQ(kSmall.refusalOfMm("Mm", c.mm), c.refusal) << c.mm;
}

TEST(NeedleMessages, ANeighbourPositionIsNullWhenLeftOutOr100) {
    CMsgNPXMoveToPositionMm plain(1.0f, 0);
    float mm = 0.0f;
    EXPECT_FALSE(plain.getLastMm(mm));
    EXPECT_FALSE(plain.getNextMm(mm));
    CMsgNPXMoveToPositionMm full(1.0f, 0, -2.0f, 3.0f);
    ASSERT_TRUE(full.getLastMm(mm));
    EXPECT_FLOAT_EQ(mm, -2.0f);
    ASSERT_TRUE(full.getNextMm(mm));
    EXPECT_FLOAT_EQ(mm, 3.0f);
    // 100 stands for "no neighbour", so a message carrying it reads the same as one built without
    // the two arguments.
    EXPECT_FALSE(CMsgNPXMoveToPositionMm(1.0f, 0, 100.0f, 100.0f).getLastMm(mm));
}

// The axis's side: the requests it gets.
class Requests : public CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                 public CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsReceiver {
public:
    void onMsgNPXMoveToPositionMm(const CMsgNPXMoveToPositionMm& m) override {
        // std::to_string writes six decimals, which is why the tests expect "mm 2.000000 1"; the
        // last number is the behavior.
        seen.add("mm " + std::to_string(m.getMm()) + " " + std::to_string(m.getBehavior()));
    }
    void onMsgNPXMoveToPositionSteps(const CMsgNPXMoveToPositionSteps& m) override {
        seen.add("steps " + std::to_string(m.getPositionSteps()) + " " + std::to_string(m.getBehavior()));
    }
    msgitest::Log<std::string> seen;
};

class NeedleCommands : public testsupport::ScriptObjectFixture<Requests> {
protected:
    NeedleCommands() : ScriptObjectFixture(NPXI::registerCreators, "NPX", 20) {}
    void SetUp() override {
        // The last state message is kept statically and would outlive a test. It is cleared before
        // the fixture starts and again after it ends, so the "not initialized" cases work in any
        // order of the tests.
        CMsgNPXStateChanged::resetLastForTest();
        ScriptObjectFixture::SetUp();
    }
    void TearDown() override {
        ScriptObjectFixture::TearDown();
        CMsgNPXStateChanged::resetLastForTest();
    }
    // Announces a position as the axis would. std::nullopt is a state without a known position,
    // which the commands treat as a failure.
    void state(std::optional<int32_t> steps, const NPXMapping& mapping = kAxis) {
        threads.runOn(thread, [&] {
            CMsgNPXStateChanged::CMsgNPXStateChangedSender sender;
            sender.send(steps, mapping);
        });
        threads.drain();
    }
    static std::string cmd(const std::string& cls, const std::string& body = "") {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
};

TEST_F(NeedleCommands, WithoutAStateTheCommandsFailWithTheNotInitializedText) {
    const std::string text = "NPX not yet initialized. Missing CMsgNPXStateChanged";
    struct Case {
        std::string script;
        std::string trace;
    };
    // Only x exists in the context. The rows with y show the order of the checks: a missing
    // variable is reported before the missing state.
    const std::vector<Case> cases{
        {cmd("CCmdNPXPositionMmToVariable", "<Variable>x</Variable>"), text},
        {cmd("CCmdNPXMoveToPositionMm", "<Mm>1.0</Mm><Behavior>1</Behavior>"), text},
        {cmd("CCmdNPXMoveToVariableMm", "<Variable>x</Variable><Behavior>1</Behavior>"), text},
        {cmd("CCmdNPXMoveToVariableMm", "<Variable>y</Variable><Behavior>1</Behavior>"),
         "CCmdNPXMoveToVariableMm: Variable not found in Context"},
        {cmd("CCmdNPXMoveToVariableSteps", "<Variable>y</Variable><Behavior>1</Behavior>"),
         "CCmdNPXMoveToVariableSteps: Variable not found in Context"},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(c.script, {{"x", 1.0}}), "failed") << c.script;
        EXPECT_TRUE(capture.contains(c.trace)) << c.script;
    }
    EXPECT_TRUE(object->seen.values().empty());
}

TEST_F(NeedleCommands, AStateWithoutPositionOrWithEqualEndsLeavesThePositionUnknown) {
    state(std::nullopt);
    EXPECT_EQ(run(cmd("CCmdNPXPositionMmToVariable", "<Variable>x</Variable>")), "failed");
    state(20);
    {
        testsupport::TraceCapture capture;
        // The mapping has equal ends, so this message is dropped and the earlier one stays. The
        // variable then becomes 20 / 20 = 1.0 mm; had the 40 been taken, it could not be 1.0.
        state(40, NPXMapping{5, 5, -4.5f, 4.5f, 0, 0.0f});
        EXPECT_TRUE(capture.contains("not kept"));
    }
    EXPECT_EQ(run(cmd("CCmdNPXPositionMmToVariable", "<Variable>x</Variable>")), "ok");
    EXPECT_DOUBLE_EQ(variable("x"), 1.0);
    // An empty variable name fails even with a state.
    EXPECT_EQ(run(cmd("CCmdNPXPositionMmToVariable", "<Variable></Variable>")), "failed");
}

TEST_F(NeedleCommands, AMoveSucceedsWhenTheAxisAnnouncesItsTarget) {
    state(0);
    start(cmd("CCmdNPXMoveToPositionMm", "<Mm>2.0</Mm><Behavior>1</Behavior>"));
    EXPECT_EQ(result(), "running");
    EXPECT_EQ(object->seen.values(), std::vector<std::string>{"mm 2.000000 1"});
    // Halfway, at 1.0 mm: a position other than the target does not end the command.
    state(20);
    EXPECT_EQ(result(), "running");
    state(40);
    EXPECT_EQ(result(), "ok");
    // Standing there already: no request.
    EXPECT_EQ(run(cmd("CCmdNPXMoveToPositionMm", "<Mm>2.0</Mm><Behavior>0</Behavior>")), "ok");
    EXPECT_EQ(object->seen.values().size(), 1u);
}

// With a state, a target the axis cannot reach fails at once with the refusal of its move,
// literal or through a variable, and nothing is sent.
TEST_F(NeedleCommands, ATargetBeyondTheTravelOrNotFiniteFailsWithTheRefusal) {
    state(0);
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // At 20 steps per mm, 4.6 mm is 92 steps, just beyond 90, so the range is named. 1e9 mm would
    // be 2e10 steps, more than 32 bits hold, so the text ends without it.
    const struct {
        const char* mm;
        double value;
        const char* reason;
    } cases[] = {
        {"4.6", 4.6, "Mm 4.600000 lies beyond the axis's travel of -90 to 90 steps"},
        {"1e9", 1e9, "Mm 1000000000.000000 lies beyond the axis's travel"},
        {"1e30", 1e30, "lies beyond the axis's travel"},
        {"nan", nan, "Mm nan is not a finite number"},
        {"inf", inf, "Mm inf is not a finite number"},
        {"-inf", -inf, "Mm -inf is not a finite number"},
    };
    for (const auto& c : cases) {
        {
            // The capture ends with this block, so the texts of the literal move cannot satisfy
            // the checks of the variable move below.
            testsupport::TraceCapture literal;
            EXPECT_EQ(run(cmd("CCmdNPXMoveToPositionMm", std::string("<Mm>") + c.mm + "</Mm><Behavior>1</Behavior>")),
                      "failed")
                << c.mm;
            EXPECT_TRUE(literal.contains(c.reason)) << literal.text();
            EXPECT_TRUE(literal.contains(", nothing sent: CMsgNPXMoveToPositionMm")) << literal.text();
        }
        testsupport::TraceCapture variable;
        EXPECT_EQ(run(cmd("CCmdNPXMoveToVariableMm", "<Variable>x</Variable><Behavior>1</Behavior>"), {{"x", c.value}}),
                  "failed")
            << c.mm;
        EXPECT_TRUE(variable.contains(c.reason)) << variable.text();
        // A move through a variable in mm is sent as a step target, so its refusal names the steps
        // message although the value was given in mm.
        EXPECT_TRUE(variable.contains(", nothing sent: CMsgNPXMoveToPositionSteps")) << variable.text();
    }
    EXPECT_TRUE(object->seen.values().empty());
}

TEST_F(NeedleCommands, VariableMovesSendStepTargets) {
    state(0);
    // -1.0 mm is converted by the command itself: the axis receives -20 steps.
    start(cmd("CCmdNPXMoveToVariableMm", "<Variable>x</Variable><Behavior>0</Behavior>"), {{"x", -1.0}});
    state(-20);
    EXPECT_EQ(result(), "ok");
    // A variable in steps is cut, not rounded: 33.9 becomes 33, and only the announcement of 33
    // ends the move.
    start(cmd("CCmdNPXMoveToVariableSteps", "<Variable>s</Variable><Behavior>1</Behavior>"), {{"s", 33.9}});
    state(33);
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(object->seen.values(), (std::vector<std::string>{"steps -20 0", "steps 33 1"}));
}

}  // namespace

namespace {

TEST_F(NeedleCommands, PoppedPositionsComeBackInTheOrderTheyWerePushed) {
    const std::string push = cmd("CCmdNPXPushPositionMm");
    const std::string pop = cmd("CCmdNPXPopPositionMm", "<Behavior>1</Behavior>");
    // No position known: the push fails without a text; no list: the pop fails.
    EXPECT_EQ(run(push), "failed");
    {
        testsupport::TraceCapture capture;
        // A pop before any successful push has its own text, different from the one for a list
        // that has been emptied.
        EXPECT_EQ(run(pop), "failed");
        EXPECT_TRUE(capture.contains("No Position-Context available. Missing CCmdNPXPushPositionMm"));
    }
    state(20);
    const std::string move = cmd("CCmdNPXMoveToPositionMm", "<Mm>2.0</Mm><Behavior>1</Behavior>");
    testsupport::TraceCapture capture;
    // The list holds 1.0 mm, then 2.0 mm after the move. The first pop takes the oldest entry, 1.0
    // mm. Were the newest taken first, it would be 2.0 mm, where the axis already stands, and no
    // second request would be sent.
    start(push + move + push + pop + pop + pop);
    state(40);  // at 2.0 mm: the second push, then the first pop goes back to 1.0 mm
    EXPECT_EQ(object->seen.values(), (std::vector<std::string>{"mm 2.000000 1", "mm 1.000000 1"}));
    state(20);  // the second pop goes to 2.0 mm
    state(40);  // the third finds the list empty
    EXPECT_EQ(object->seen.values().back(), "mm 2.000000 1");
    EXPECT_EQ(result(), "failed");
    EXPECT_TRUE(capture.contains("No Position on Stack"));
}

}  // namespace

}  // namespace npxi_tests
