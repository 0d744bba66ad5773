// The presser-foot stepper's script commands against a stand-in of the stepper
// that records the requests and reports the states the test gives.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"
#include "pfpi/pfpiregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace pfpi_tests {

using namespace PFPI;

namespace {

// Logs the requested targets in the order they arrive but moves nothing and answers nothing. A
// command therefore stays waiting until the test sends a state through the sender kept here.
class Stepper : public CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionReceiver,
                public CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmReceiver {
public:
    void onMsgPFPStepperMoveToPosition(const CMsgPFPStepperMoveToPosition& m) override {
        steps.add(m.getPositionSteps());
    }
    void onMsgPFPStepperMoveToPositionMm(const CMsgPFPStepperMoveToPositionMm& m) override {
        mm.add(m.getPositionMm());
    }
    msgitest::Log<int32_t> steps;
    msgitest::Log<double> mm;
    CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedSender state;
};

class FootStepperCommands : public testsupport::ScriptObjectFixture<Stepper> {
protected:
    FootStepperCommands() : ScriptObjectFixture(PFPI::registerCreators, "PFP", 20) {}
    // Only the current position varies; the next position is always null and the range 0 to 400.
    // Null means a move under way. The drain lets the waiting command see the state before the
    // test reads its result.
    void report(std::optional<int32_t> steps) {
        threads.runOn(thread, [&] { object->state.send(steps, std::nullopt, 0, 400); });
        threads.drain();
    }
    static std::string cmd(const std::string& cls, const std::string& attribute, const std::string& value) {
        // The value goes into the text unescaped, so it must not contain characters that mean
        // something in XML.
        return "<Element v=\"" + cls + "\"><" + attribute + ">" + value + "</" + attribute + "></Element>";
    }
};

TEST_F(FootStepperCommands, MoveToPositionWaitsForItsOwnTargetAndSkipsAMoveToWhereTheFootStands) {
    const std::string move = cmd("CCmdPFPStepperMoveToPosition", "PositionSteps", "40");
    // No state yet: the request goes out and only the target's report ends the wait.
    start(move);
    EXPECT_EQ(object->steps.values(), std::vector<int32_t>{40});
    report(std::nullopt);  // a move starts
    report(30);            // another move's end
    EXPECT_EQ(result(), "running");
    report(40);
    EXPECT_EQ(result(), "ok");
    // Standing there: success without a request.
    EXPECT_EQ(run(move), "ok");
    EXPECT_EQ(object->steps.size(), 1u);
    // While a move runs (null position) the command asks for its own target.
    report(std::nullopt);
    start(move);
    // The last known state is null here, so the earlier stop at 40 no longer counts and a second
    // request goes out.
    EXPECT_EQ(object->steps.size(), 2u);
    report(40);
    EXPECT_EQ(result(), "ok");
}

TEST_F(FootStepperCommands, VariablePositionsComeFromTheSessionElseFromTheLeadingNumber) {
    struct Case {
        const char* text;
        std::vector<testsupport::ScriptVariable> variables;
        std::optional<int32_t> sent;  // none: fails and sends nothing
    };
    // Variables are cut towards zero, so 12.7 gives 12 and -3.9 gives -3 and not -4. Without a
    // variable of that name the leading number counts, after blanks and up to the first other
    // character. A variable with another name does not help.
    const Case cases[] = {
        {"p", {{"p", 12.7}}, 12},
        {"p", {{"p", -3.9}}, -3},
        {"250", {}, 250},
        {"250abc", {}, 250},
        {" 17", {}, 17},
        {"8", {{"8", 99.0}}, 99},  // the variable wins over the literal
        {"abc", {}, std::nullopt},
        {"", {}, std::nullopt},
        {"p", {{"q", 5.0}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The log grows through all cases, so each one is measured against the size it started
        // from.
        const size_t before = object->steps.size();
        testsupport::TraceCapture capture;
        start(cmd("CCmdPFPStepperMoveToVariablePosition", "Position", c.text), c.variables);
        if (!c.sent) {
            EXPECT_EQ(result(), "failed");
            EXPECT_EQ(object->steps.size(), before);
            // The message quotes the text as it was given; for the empty text only the two blanks
            // remain between the colon and "not".
            EXPECT_TRUE(capture.contains(std::string("CCmdPFPStepperMoveToVariablePosition: Position-Variable: ") +
                                         c.text + " not defined!"));
            continue;
        }
        ASSERT_EQ(object->steps.size(), before + 1);
        EXPECT_EQ(object->steps.values().back(), *c.sent);
        // Any report of a position ends it, the target or not.
        report(*c.sent + 5);
        EXPECT_EQ(result(), "ok");
    }
}

TEST_F(FootStepperCommands, MillimetreMovesSendTheirValueAndEndAtTheNextPosition) {
    start(cmd("CCmdPFPStepperMoveToVariableMm", "PositionMm", "1.5"));
    start(cmd("CCmdPFPStepperMoveToVariableMm", "PositionMm", "h"), {{"h", 2.25}});
    // Both requests are out before any state has been reported: the first value was read as a
    // number, the second from the variable h.
    EXPECT_EQ(object->mm.values(), (std::vector<double>{1.5, 2.25}));
    report(std::nullopt);
    EXPECT_EQ(result(), "running");
    // The report is in steps and has no relation to the 2.25 mm asked for; a position that is not
    // null is enough.
    report(3);
    EXPECT_EQ(result(), "ok");
    {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(cmd("CCmdPFPStepperMoveToVariableMm", "PositionMm", "x1")), "failed");
        EXPECT_TRUE(capture.contains("CCmdPFPStepperMoveToVariableMm: Position-Variable: x1 not defined!"));
    }
    start(cmd("CCmdPFPStepperMoveToPositionMm", "PositionMm", "0.75"));
    EXPECT_EQ(object->mm.values().back(), 0.75);
    report(7);
    EXPECT_EQ(result(), "ok");
}

TEST_F(FootStepperCommands, ACommandThatRunsAgainReusesItsReceiverAndCompletesEachTime) {
    const std::string repeated =
        "<Element v=\"CCmdRepeat\"><RepeatCount>3</RepeatCount><AbortOnFailure>1</AbortOnFailure>"
        "<CommandRepeat v=\"CCmdPFPStepperMoveToPositionMm\"><PositionMm>1</PositionMm></CommandRepeat></Element>";
    start(repeated);
    // Each round must be waiting again before its report arrives, so the report that ended one
    // round has not ended the next as well. The first report is position 0, which counts as a
    // position and not as null.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(result(), "running") << i;
        report(i);
    }
    EXPECT_EQ(result(), "ok");
    // One request for each round, none skipped although the target is 1 mm every time.
    EXPECT_EQ(object->mm.size(), 3u);
}

}  // namespace

}  // namespace pfpi_tests
