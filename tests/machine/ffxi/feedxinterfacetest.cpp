// The fabric feed X state, its conversions and the script commands.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ffxi/ccmdffxsetworkfeedmm.h"
#include "ffxi/cmsgffxmovetopositionsteps.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "ffxi/ffxiregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace ffxi_tests {

using namespace FFXI;

namespace {

// 0.1 mm a step: 10 mm is step 100.
const FFXMapping kFeed{-480, 480, -48.0f, 48.0f, 0, 0.0f};

class Requests : public CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsReceiver {
public:
    void onMsgFFXMoveToPositionSteps(const CMsgFFXMoveToPositionSteps& m) override {
        seen.add({m.getPositionSteps(), m.getBehavior()});
    }
    msgitest::Log<std::pair<int32_t, int32_t>> seen;
};

class FeedXCommands : public testsupport::ScriptObjectFixture<Requests> {
protected:
    FeedXCommands() : ScriptObjectFixture(FFXI::registerCreators, "FFX", 20) {}
    void SetUp() override {
        CMsgFFXWorkFeedStateChanged::resetLastForTest();
        ScriptObjectFixture::SetUp();
    }
    void TearDown() override {
        ScriptObjectFixture::TearDown();
        CMsgFFXWorkFeedStateChanged::resetLastForTest();
    }
    void state(std::optional<int32_t> steps, const FFXMapping& mapping = kFeed) {
        threads.runOn(thread, [&] {
            CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender sender;
            sender.send(steps, mapping);
        });
        threads.drain();
    }
    static std::string cmd(const std::string& cls, const std::string& body = "") {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
    static std::string setMm(const char* mm) { return cmd("CCmdFFXSetWorkFeedMm", std::string("<Mm>") + mm + "</Mm>"); }

    using Request = std::pair<int32_t, int32_t>;
};

TEST_F(FeedXCommands, WithoutAStateNothingConvertsAndTheCommandsFail) {
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(1.0), std::nullopt);
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::stepsToMm(1), std::nullopt);
    testsupport::TraceCapture capture;
    EXPECT_EQ(run(setMm("1.0")), "failed");
    EXPECT_TRUE(capture.contains("FFX not yet initialized. Missing CMsgFFXWorkFeedStateChanged"));
    EXPECT_EQ(run(cmd("CCmdFFXPushPositionMm")), "failed");
    EXPECT_TRUE(object->seen.values().empty());
}

TEST_F(FeedXCommands, TheKeptStateConvertsHalfAwayFromZero) {
    state(0, FFXMapping{-48, 48, -4.8f, 4.8f, 0, 0.0f});
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(0.25), 3);    // 2.5 steps
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(-0.25), -3);  // -2.5 steps
    EXPECT_FLOAT_EQ(*CMsgFFXWorkFeedStateChanged::stepsToMm(-10), -1.0f);
    // A state with equal ends is delivered but not kept.
    testsupport::TraceCapture capture;
    state(5, FFXMapping{4, 4, -4.8f, 4.8f, 0, 0.0f});
    EXPECT_TRUE(capture.contains("not kept"));
    EXPECT_EQ(CMsgFFXWorkFeedStateChanged::mmToSteps(0.25), 3);
}

TEST_F(FeedXCommands, SetWorkFeedWaitsForTheAxisToAnnounceItsTarget) {
    // No position yet: the move is asked for and a state with a position ends it.
    state(std::nullopt);
    EXPECT_EQ(run(cmd("CCmdFFXPushPositionMm")), "failed");
    start(setMm("1.0"));
    EXPECT_EQ(object->seen.values(), (std::vector<Request>{{10, 0}}));
    state(std::nullopt);
    state(5);
    EXPECT_EQ(result(), "running");
    state(10);
    EXPECT_EQ(result(), "ok");
    // Standing there already: success without a request.
    EXPECT_EQ(run(setMm("1.0")), "ok");
    EXPECT_EQ(object->seen.size(), 1u);
}

// Every target ends: one the axis cannot reach fails at once with the refusal of its move (nothing
// sent), one it does not announce fails after the bound (the move waits for a window that does not
// come), and one it stands at succeeds.
TEST_F(FeedXCommands, SetWorkFeedEndsWithTheAxisOrWithTheReason) {
    state(0);
    const struct {
        const char* mm;
        const char* reason;
    } refused[] = {
        {"48.1", "Mm 48.099998 lies beyond the axis's travel of -480 to 480 steps"},
        {"-48.1", "Mm -48.099998 lies beyond the axis's travel of -480 to 480 steps"},
        {"1e9", "Mm 1000000000.000000 lies beyond the axis's travel"},
        {"1e30", "lies beyond the axis's travel"},
        {"nan", "Mm nan is not a finite number"},
        {"inf", "Mm inf is not a finite number"},
        {"-inf", "Mm -inf is not a finite number"},
    };
    for (const auto& c : refused) {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(setMm(c.mm)), "failed") << c.mm;
        EXPECT_TRUE(capture.contains(c.reason)) << capture.text();
        EXPECT_TRUE(capture.contains(", nothing sent: CMsgFFXMoveToPositionSteps")) << capture.text();
    }
    EXPECT_TRUE(object->seen.values().empty());

    testsupport::TraceCapture capture;
    start(setMm("48.0"));
    EXPECT_EQ(object->seen.values(), (std::vector<Request>{{480, 0}}));
    threads.advance(CCmdFFXSetWorkFeedMm::kReportTimeoutMs / 10 - 1);
    EXPECT_EQ(result(), "running");
    threads.advance(2);
    EXPECT_EQ(result(), "failed");
    EXPECT_TRUE(capture.contains("the axis did not report position 480 steps within 5000 ms")) << capture.text();
    // A later state is ignored; the next command waits anew and ends with the axis.
    state(480);
    start(setMm("-48.0"));
    state(-480);
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(run(setMm("-48.0")), "ok");
}

TEST_F(FeedXCommands, PoppedPositionsComeBackInTheOrderTheyWerePushed) {
    const std::string push = cmd("CCmdFFXPushPositionMm");
    const std::string pop = cmd("CCmdFFXPopPositionMm");
    {
        testsupport::TraceCapture capture;
        EXPECT_EQ(run(pop), "failed");
        EXPECT_TRUE(capture.contains("No Position-Context available. Missing CCmdFFXPushPositionMm"));
    }
    state(100);  // 10.0 mm
    testsupport::TraceCapture capture;
    start(push + setMm("20.0") + push + pop + pop + pop);
    state(200);  // at 20.0 mm: the second push, then the first pop goes back to 10.0 mm
    state(100);  // the second pop goes to 20.0 mm
    state(200);  // the third finds the list empty
    EXPECT_EQ(object->seen.values(), (std::vector<Request>{{200, 0}, {100, 0}, {200, 0}}));
    EXPECT_EQ(result(), "failed");
    EXPECT_TRUE(capture.contains("No Position on Stack"));
}

TEST_F(FeedXCommands, APopWhoseMoveFailedStillSucceeds) {
    state(100);
    start(cmd("CCmdFFXPushPositionMm") + setMm("20.0") + cmd("CCmdFFXPopPositionMm"));
    // The state is forgotten and the next one is not kept (equal ends): the
    // move ends, and the pop's inner move fails for want of a state.
    CMsgFFXWorkFeedStateChanged::resetLastForTest();
    testsupport::TraceCapture capture;
    state(200, FFXMapping{4, 4, -4.8f, 4.8f, 0, 0.0f});
    EXPECT_EQ(result(), "ok");
    EXPECT_TRUE(capture.contains("FFX not yet initialized"));
}

}  // namespace

}  // namespace ffxi_tests
