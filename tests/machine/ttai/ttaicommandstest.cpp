// The tension stepper's script commands against a stand-in of the stepper that
// records the requests and reports the states the test gives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttai/ttairegistration.h"

namespace ttai_tests {

using namespace TTAI;

namespace {

class Stepper : public CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionReceiver,
                public CMsgTTASetTension::CMsgTTASetTensionReceiver {
public:
    void onMsgTTAStepperMoveToPosition(const CMsgTTAStepperMoveToPosition& m) override {
        steps.add(m.getPositionSteps());
    }
    void onMsgTTASetTension(const CMsgTTASetTension& m) override { levels.add(m.getThreadTension()); }
    msgitest::Log<int32_t> steps;
    msgitest::Log<int32_t> levels;
    CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender state;
};

class TensionStepperCommands : public testsupport::ScriptObjectFixture<Stepper> {
protected:
    TensionStepperCommands() : ScriptObjectFixture(TTAI::registerCreators, "TTA", 20) {}
    void report(std::optional<int32_t> steps, int32_t tension = -1) {
        threads.runOn(thread, [&] { object->state.send(steps, 0, 1600, tension); });
        threads.drain();
    }
    static std::string cmd(const std::string& cls, const std::string& body = "") {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
    static std::string move(int32_t steps) {
        return cmd("CCmdTTAStepperMoveToPosition", "<PositionSteps>" + std::to_string(steps) + "</PositionSteps>");
    }
    static std::string tension(int32_t level, int32_t timeOut) {
        return cmd("CCmdTTASetThreadTension", "<ThreadTension>" + std::to_string(level) + "</ThreadTension><TimeOut>" +
                                                  std::to_string(timeOut) + "</TimeOut>");
    }
};

TEST_F(TensionStepperCommands, MoveToPositionNeedsAReportAndEndsAtItsTarget) {
    // Before the first report: fails without a text, sends nothing.
    {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(move(300)), "failed");
        EXPECT_FALSE(capture.contains("CCmdTTAStepperMoveToPosition:"));
    }
    EXPECT_TRUE(object->steps.values().empty());
    report(std::nullopt);
    // No shortcut at the target: the request goes out and the report ends it.
    report(300);
    start(move(300));
    EXPECT_EQ(object->steps.values(), std::vector<int32_t>{300});
    EXPECT_EQ(result(), "running");
    report(300);
    EXPECT_EQ(result(), "ok");
    start(move(500));
    report(400);
    report(std::nullopt);
    EXPECT_EQ(result(), "running");
    report(500);
    EXPECT_EQ(result(), "ok");
}

TEST_F(TensionStepperCommands, MoveToVariableSendsTheTruncatedTargetAndStoresThePositionReached) {
    report(0);
    start(cmd("CCmdTTAStepperMoveToVariable", "<PositionSteps>p</PositionSteps>"), {{"p", 37.9}});
    EXPECT_EQ(object->steps.values().back(), 37);
    report(36);  // limited by the stepper
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(variable("p"), 36.0);
    // A literal sets no variable.
    start(cmd("CCmdTTAStepperMoveToVariable", "<PositionSteps>37.9</PositionSteps>"));
    EXPECT_EQ(object->steps.values().back(), 37);
    report(37);
    EXPECT_EQ(result(), "ok");
    EXPECT_TRUE(std::isnan(variable("37.9")));
    testsupport::TraceCapture capture;
    EXPECT_EQ(run(cmd("CCmdTTAStepperMoveToVariable", "<PositionSteps>up</PositionSteps>")), "failed");
    EXPECT_TRUE(capture.contains("CCmdTTAStepperMoveToVariable: Position-Variable: up not defined!"));
    EXPECT_EQ(object->steps.size(), 2u);
}

TEST_F(TensionStepperCommands, SetThreadTensionWaitsForTheLevelWithinItsTimeOut) {
    report(80, -1);
    // Reported within the time-out (ticks of 10 ms).
    start(tension(10, 500));
    EXPECT_EQ(object->levels.values(), std::vector<int32_t>{10});
    report(80, -1);
    threads.advance(30);
    EXPECT_EQ(result(), "running");
    report(90, 10);
    EXPECT_EQ(result(), "ok");
    // Not reported: fails without a text when the time-out expires.
    testsupport::TraceCapture capture;
    start(tension(10, 500));
    report(90, 0);
    threads.advance(45);
    EXPECT_EQ(result(), "running");
    threads.advance(10);
    EXPECT_EQ(result(), "failed");
    EXPECT_FALSE(capture.contains("CCmdTTASetThreadTension:"));
    // A later report finds the command ended.
    report(90, 10);
    EXPECT_EQ(result(), "failed");
    // Negative: no limit.
    start(tension(0, -1));
    threads.advance(1000);
    EXPECT_EQ(result(), "running");
    report(90, 0);
    EXPECT_EQ(result(), "ok");
    // Zero fails at once and sends nothing, also when the attribute is left out.
    const size_t sent = object->levels.size();
    EXPECT_EQ(run(tension(10, 0)), "failed");
    EXPECT_EQ(run(cmd("CCmdTTASetThreadTension", "<ThreadTension>10</ThreadTension>")), "failed");
    EXPECT_EQ(object->levels.size(), sent);
}

TEST_F(TensionStepperCommands, PushedPositionsComeBackFirstInFirstOut) {
    const std::string push = cmd("CCmdTTAStepperPushPosition");
    const std::string pop = cmd("CCmdTTAStepperPopPosition");
    struct Refusal {
        const char* what;
        std::optional<std::optional<int32_t>> last;  // the last report, if any
        std::string script;
        const char* text;
    };
    const Refusal refusals[] = {
        {"push before any report", std::nullopt, push, "TTA Stepper not yet initialized"},
        {"push while the position is unknown", std::optional<int32_t>{}, push, "Current Position is not available"},
        {"pop without a push", std::optional<int32_t>{100}, pop,
         "No Position-Context available. Missing CCmdTTAStepperPushPosition"},
        {"pop after as many pops as pushes", std::optional<int32_t>{100}, push + pop + pop, "No Position on Stack"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        if (r.last) report(*r.last);
        testsupport::TraceCapture capture;
        start(r.script);
        if (r.script != push) report(100);  // the first pop's move ends
        EXPECT_EQ(result(), "failed");
        EXPECT_TRUE(capture.contains(r.text));
    }
    const size_t before = object->steps.size();
    report(100);
    start(push + move(200) + push + pop + pop);
    report(200);  // at 200: the second push; the first pop goes back to 100
    report(100);  // the second pop goes to 200
    report(200);
    EXPECT_EQ(result(), "ok");
    const std::vector<int32_t> all = object->steps.values();
    EXPECT_EQ(std::vector<int32_t>(all.begin() + static_cast<long>(before), all.end()),
              (std::vector<int32_t>{200, 100, 200}));
}

}  // namespace

}  // namespace ttai_tests
