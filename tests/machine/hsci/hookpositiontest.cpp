// The hook-position commands against a stand-in for the hook-position service.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hsci/cmsghscgethookposition.h"
#include "hsci/cmsghschookposition.h"
#include "hsci/hsciregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace hsci_tests {

using namespace HSCI;

namespace {

// Logs the state of each request. The tests see 1 for on, -1 for off and 0 for a single position
// request.
class Service : public CMsgHSCGetHookPosition::CMsgHSCGetHookPositionReceiver {
public:
    void onMsgHSCGetHookPosition(const CMsgHSCGetHookPosition& m) override { seen.add(m.getState()); }
    msgitest::Log<int32_t> seen;
};

class HookCommands : public testsupport::ScriptObjectFixture<Service> {
protected:
    HookCommands() : ScriptObjectFixture(HSCI::registerCreators, "HSC", 20) {}
    // Sends the position from the fixture's thread and drains, so the command has handled it when
    // the call returns.
    void answer(int32_t position) {
        threads.runOn(thread, [&] {
            CMsgHSCHookPosition::CMsgHSCHookPositionSender sender;
            sender.send(position);
        });
        threads.drain();
    }
    // Ticks of 10 ms.
    void ticks(int n) {
        // Draining after each tick lets a timer message be handled, and its timer set again,
        // before time moves on.
        for (int i = 0; i < n; ++i) {
            threads.advance(1);
            threads.drain();
        }
    }
    size_t requests() { return object->seen.values().size(); }
    static std::string cmd(const std::string& cls, const std::string& body = "") {
        return "<Element v=\"" + cls + "\">" + body + "</Element>";
    }
};

TEST_F(HookCommands, StartSwitchesTheServiceOnOrOff) {
    // Without an Enable element the command switches the service on.
    EXPECT_EQ(run(cmd("CCmdHSCStart")), "ok");
    EXPECT_EQ(run(cmd("CCmdHSCStart", "<Enable>0</Enable>")), "ok");
    EXPECT_EQ(object->seen.values(), (std::vector<int32_t>{1, -1}));
}

TEST_F(HookCommands, OneAnswerIsCopiedIntoTheVariable) {
    start(cmd("CCmdHSCHookPositionToVariable", "<Variable>hook</Variable><TimeoutMs>-1</TimeoutMs>"));
    EXPECT_EQ(object->seen.values(), std::vector<int32_t>{0});
    // One second passes without an answer. The time-out of -1 means waiting without limit.
    ticks(100);
    EXPECT_EQ(result(), "running");
    answer(1234);
    EXPECT_EQ(result(), "ok");
    EXPECT_DOUBLE_EQ(variable("hook"), 1234.0);
}

TEST_F(HookCommands, AShortTimeOutIsRaisedTo100Ms) {
    for (const char* timeout : {"20", "0"}) {
        start(cmd("CCmdHSCHookPositionToVariable",
                  std::string("<Variable>hook</Variable><TimeoutMs>") + timeout + "</TimeoutMs>"));
        // 80 ms is past the requested 20 ms yet the command still runs; at 120 ms it has failed.
        // The two checks enclose the limit of 100 ms.
        ticks(8);
        EXPECT_EQ(result(), "running") << timeout;
        ticks(4);
        EXPECT_EQ(result(), "failed") << timeout;
    }
}

TEST_F(HookCommands, PermanentCopyingPollsAtTheGivenPeriod) {
    start(
        cmd("CCmdHSCHookPositionToVariablePermanently", "<Variable>hook</Variable><PollingTimeMs>50</PollingTimeMs>"));
    // The command ends at once with ok, while polling and copying go on after it.
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(requests(), 1u);
    ticks(10);
    // One request at the start, then one at 50 ms and one at 100 ms.
    EXPECT_EQ(requests(), 3u);
    answer(7);
    EXPECT_DOUBLE_EQ(variable("hook"), 7.0);
    answer(8);
    EXPECT_DOUBLE_EQ(variable("hook"), 8.0);
}

TEST_F(HookCommands, PollingTimesThatDoNotPoll) {
    EXPECT_EQ(run(cmd("CCmdHSCHookPositionToVariablePermanently", "<PollingTimeMs>0</PollingTimeMs>")), "ok");
    ticks(20);
    // A period of 0 sends the first request and sets no timer.
    EXPECT_EQ(requests(), 1u);
    testsupport::TraceCapture capture;
    // Text that is not a number is taken as the name of a variable, and this one does not exist.
    EXPECT_EQ(run(cmd("CCmdHSCHookPositionToVariablePermanently", "<PollingTimeMs>abc</PollingTimeMs>")), "failed");
    EXPECT_TRUE(capture.contains("PollingTimeMs-Variable: abc not defined!"));
}

TEST_F(HookCommands, APollingTimeBeyondTheTimersRangeIsClamped) {
    testsupport::TraceCapture capture;
    EXPECT_EQ(run(cmd("CCmdHSCHookPositionToVariablePermanently", "<PollingTimeMs>700000</PollingTimeMs>")), "ok");
    EXPECT_TRUE(capture.contains("beyond the timer's range"));
    ticks(10);
    // The clamped period is still far longer than these 100 ms, so the first request stays alone.
    EXPECT_EQ(requests(), 1u);
}

TEST_F(HookCommands, AVariablePollingTimeFollowsItsChanges) {
    start(cmd("CCmdHSCHookPositionToVariablePermanently",
              "<Variable>hook</Variable><PollingTimeMs>period</PollingTimeMs>"),
          {{"period", 200}});
    EXPECT_EQ(result(), "ok");
    ticks(20);
    EXPECT_EQ(requests(), 2u);
    // The change starts the period anew: nothing within 490 ms, then a request at 500 ms.
    setVariable("period", 500);
    threads.drain();
    ticks(49);
    EXPECT_EQ(requests(), 2u);
    ticks(1);
    EXPECT_EQ(requests(), 3u);
    setVariable("period", 1.0e12);  // clamped, not fatal
    // Zero ends the polling, so the following second brings no request.
    setVariable("period", 0);
    threads.drain();
    ticks(100);
    EXPECT_EQ(requests(), 3u);
}

}  // namespace

}  // namespace hsci_tests
