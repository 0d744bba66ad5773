// The fabric feed Y state and the script commands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyi/ffyiregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace ffyi_tests {

using namespace FFYI;

namespace {

// Runs the feed Y script commands against a feed state that the test announces itself, with no
// axis behind it. A test sends a state with this mapping, runs a script built from command
// elements, and compares the outcome, the trace text and the requests logged by the receiver. The
// last state is kept outside the fixture, so it is cleared around each test and a state sent once
// stays known to later scripts of the same test. The mapping spans 200 steps over 10 mm, so 20
// steps make 1 mm and 50 steps go with 2.5 mm.
const FFYMapping kFeedY{-100, 100, -5.0f, 5.0f, 0, 0.0f};

class Requests : public CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsReceiver,
                 public CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver {
public:
    // Logs the steps and then the behavior, so a move to 120 with behavior 1 reads "steps 120 1".
    void onMsgFFYMoveToPositionSteps(const CMsgFFYMoveToPositionSteps& m) override {
        seen.add("steps " + std::to_string(m.getPositionSteps()) + " " + std::to_string(m.getBehavior()));
    }
    void onMsgFFYSetWorkFeedMm(const CMsgFFYSetWorkFeedMm& m) override {
        seen.add("mm " + std::to_string(m.getFeedMm()));
    }
    msgitest::Log<std::string> seen;
};

class FeedYCommands : public testsupport::ScriptObjectFixture<Requests> {
protected:
    FeedYCommands() : ScriptObjectFixture(FFYI::registerCreators, "FFY", 20) {}
    void SetUp() override {
        // Cleared before the fixture starts, as the first test expects no state at all, not even
        // an empty one.
        CMsgFFYWorkFeedStateChanged::resetLastForTest();
        ScriptObjectFixture::SetUp();
    }
    void TearDown() override {
        ScriptObjectFixture::TearDown();
        CMsgFFYWorkFeedStateChanged::resetLastForTest();
    }
    // Sends on the fixture's thread and drains, so that a script started afterwards already finds
    // this state.
    void state(std::optional<int32_t> steps, std::optional<double> mm) {
        threads.runOn(thread, [&] {
            CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender sender;
            sender.send(steps, mm, kFeedY);
        });
        threads.drain();
    }
    // The body goes in as it is, without escaping. Elements joined one after another make a script
    // of several commands.
    static std::string cmd(const std::string& cls, const std::string& body = "") {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
};

TEST_F(FeedYCommands, WithoutAPositionTheQueriesFailWithTheirTexts) {
    const std::string push = cmd("CCmdFFYPushPosition");
    const std::string reverse = cmd("CCmdFFYIsReverseFeed");
    const std::string toVariable = cmd("CCmdFFYWorkFeedMmToVariable", "<WorkFeedMm>v</WorkFeedMm>");
    struct Case {
        std::string script;
        std::string text;
    };
    // Each script gets its own capture, so a text found there was written by that very run.
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            testsupport::TraceCapture capture;
            EXPECT_EQ(run(c.script), "failed") << c.script;
            EXPECT_TRUE(capture.contains(c.text)) << c.text;
        }
    };
    EXPECT_EQ(CMsgFFYWorkFeedStateChanged::getCurrentWorkFeedMm(), std::nullopt);
    check({{push, "CCmdFFYPushPosition: current position is unknown"},
           {reverse, "CCmdFFYIsReverseFeed: current position is unknown"},
           {toVariable, ": current position is unknown"}});
    state(std::nullopt, std::nullopt);  // the first state after configuration
    // A state without a position differs from no state: the same three scripts still fail, but
    // with other texts. The two blanks after the colon in the last one are part of the expected
    // text.
    check({{push, "CCmdFFYPushPosition: no valid current position"},
           {reverse, "CCmdFFYIsReverseFeed: no valid current position"},
           {toVariable, ":  no valid current position"}});
}

TEST_F(FeedYCommands, ReverseFeedIsANegativeStepPositionAndTheMmGoesToAVariable) {
    struct Case {
        int32_t steps;
        const char* outcome;
    };
    // Zero does not count as reverse: -1 step is the first position that gives "ok". The mm follow
    // from 20 steps per mm, so -1 is sent with -0.05.
    for (const Case& c : {Case{0, "failed"}, Case{-1, "ok"}, Case{50, "failed"}}) {
        state(c.steps, c.steps / 20.0);
        EXPECT_EQ(run(cmd("CCmdFFYIsReverseFeed")), c.outcome) << c.steps;
    }
    state(50, 2.5);
    EXPECT_EQ(CMsgFFYWorkFeedStateChanged::getCurrentWorkFeedMm(), 2.5);
    EXPECT_EQ(run(cmd("CCmdFFYWorkFeedMmToVariable", "<WorkFeedMm>v</WorkFeedMm>")), "ok");
    EXPECT_DOUBLE_EQ(variable("v"), 2.5);
}

TEST_F(FeedYCommands, MoveToVariableTakesAVariableElseANumber) {
    struct Case {
        std::string positionMm;
        std::vector<testsupport::ScriptVariable> variables;
        const char* outcome;
    };
    // The text is first looked up as a variable: "2.5" with a variable of that name set to 4.0
    // sends 4 mm. Otherwise it is read as a number, where a trailing "mm" does no harm; "feed"
    // without a variable is neither and fails.
    const std::vector<Case> cases{
        {"2.5", {}, "ok"},      {"2.5mm", {}, "ok"}, {"feed", {{"feed", -1.0}}, "ok"}, {"2.5", {{"2.5", 4.0}}, "ok"},
        {"feed", {}, "failed"},
    };
    testsupport::TraceCapture capture;
    for (const Case& c : cases)
        EXPECT_EQ(run(cmd("CCmdFFYMoveToVariableMm", "<PositionMm>" + c.positionMm + "</PositionMm>"), c.variables),
                  c.outcome)
            << c.positionMm;
    // Five runs leave four requests, in the order of the cases: the failed one sent nothing.
    EXPECT_EQ(object->seen.values(),
              (std::vector<std::string>{"mm 2.500000", "mm 2.500000", "mm -1.000000", "mm 4.000000"}));
    EXPECT_TRUE(capture.contains("Position-Variable: feed not defined!"));
}

// A feed through a variable that is not finite, or beyond the travel, fails with the refusal of the
// feed, with and without a state; nothing is sent.
TEST_F(FeedYCommands, MoveToVariableRefusesAFeedNotFiniteOrBeyondTheTravel) {
    const double inf = std::numeric_limits<double>::infinity();
    // The cases without a state come first, because a state once sent stays for the runs after it.
    // The long number is 1e30 after rounding to float, and 5.1 mm would be 102 steps where the
    // travel ends at 100.
    const struct {
        double value;
        bool withState;
        const char* reason;
    } cases[] = {
        {std::nan(""), false, "FeedMm nan is not a finite number"},
        {inf, false, "FeedMm inf is not a finite number"},
        {-inf, true, "FeedMm -inf is not a finite number"},
        {1e30, true, "FeedMm 1000000015047466219876688855040.000000 lies beyond the axis's travel"},
        {5.1, true, "FeedMm 5.100000 lies beyond the axis's travel of -100 to 100 steps"},
    };
    for (const auto& c : cases) {
        if (c.withState) state(0, 0.0);
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(cmd("CCmdFFYMoveToVariableMm", "<PositionMm>feed</PositionMm>"), {{"feed", c.value}}), "failed")
            << c.value;
        EXPECT_TRUE(
            capture.contains("Request refused, " + std::string(c.reason) + ", nothing sent: CMsgFFYSetWorkFeedMm"))
            << capture.text();
    }
    // Checked once after the loop, as the log keeps whatever any of the runs would have sent.
    EXPECT_TRUE(object->seen.values().empty());
}

TEST_F(FeedYCommands, PopSendsTheOldestPushedPositionWithoutWaiting) {
    const std::string push = cmd("CCmdFFYPushPosition");
    const std::string pop = cmd("CCmdFFYPopPosition", "<Behavior>1</Behavior>");
    {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(pop), "failed");
        EXPECT_TRUE(capture.contains("No Position-Context available. Missing CCmdFFYPushPositionMm"));
    }
    // Pushed at 120 and at -40 in one session; the axis then stands at -40.
    state(120, 6.0);
    testsupport::TraceCapture capture;
    // The script is started without waiting for its end and holds between the two pushes while w
    // is large. That gives the test time to announce -40, so the second push records another
    // position than the first; setting w to 0 lets the script go on.
    start(push + cmd("CCmdWaitVariable", "<Variable>w</Variable>") + push + pop + pop + pop, {{"w", 1.0e6}});
    state(-40, -2.0);
    setVariable("w", 0.0);
    threads.drain();
    // The first pop sends 120; the second finds the axis at -40 and sends nothing; the third finds none.
    EXPECT_EQ(object->seen.values(), std::vector<std::string>{"steps 120 1"});
    // The pop that finds nothing fails the whole script, although the first pop has already sent
    // its request.
    EXPECT_EQ(result(), "failed");
    EXPECT_TRUE(capture.contains("FFYPopPosition: No Position on Stack"));
}

}  // namespace

}  // namespace ffyi_tests
