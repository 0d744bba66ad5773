// The system-mode and mode-change phase script commands, run by the script
// engine against a stand-in for the machine controller.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacpreparemodechange.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemdocalibrate.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "maci/maciregistration.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"

namespace maci_tests {

using namespace MACI;

namespace {

using Lines = std::vector<std::string>;

// The builders from here on paste their arguments in unescaped, so a body may itself be the output
// of another builder. That is how nested commands are put together.
std::string field(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
// The v attribute names the class of the command to create, while the tag tells its place: a step
// of the script or the nested command of another.
std::string el(const std::string& tag, const std::string& cls, const std::string& body = "") {
    return "<" + tag + " v=\"" + cls + "\">" + body + "</" + tag + ">";
}
// Used as a script step by default; with the tag "NestedCommands" it becomes the inner command
// that keeps an outer one busy for a known time.
std::string wait(int32_t ms, const std::string& tag = "Element") {
    return el(tag, "CCmdWait", field("TimeoutMs", std::to_string(ms)));
}
std::string check(const char* cls, int32_t timeoutMs, const std::string& runMode, const std::string& subMode) {
    return el("Element", cls,
              field("TimeoutMs", std::to_string(timeoutMs)) + field("RunMode", runMode) + field("SubMode", subMode));
}
std::string change(const std::string& runMode, const std::string& subMode) {
    return el("Element", "CCmdMACChangeSystemMode", field("RunMode", runMode) + field("SubMode", subMode));
}

// The outcome of a phase token.
struct Phase : SYMI::IManagerCB {
    void confirmDone() override { outcome = "done"; }
    void confirmFailed() override { outcome = "failed"; }
    // Stays "open" until the token calls back, so a test can tell a phase still held from one
    // already answered.
    std::string outcome = "open";
};

// Stands in for the machine controller: logs the requests and answers them.
class Controller
    : public CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
      public CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver,
      public CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver,
      public CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver,
      public msgitest::Log<std::string> {
public:
    void onMsgMACChangeSystemMode(const CMsgMACChangeSystemMode& m) override {
        add("change " + std::to_string(m.getRunMode()) + "," + std::to_string(m.getSubMode()));
        // Every change request gets exactly one answer, carrying the requested mode. Accepted or
        // refused depends on refuse at the moment the request arrives, so a test can switch it
        // between two repeats.
        if (refuse.load()) {
            notSet.send(m.getRunMode(), m.getSubMode());
        } else {
            changed.send(m.getRunMode(), m.getSubMode());
        }
    }
    void onMsgMACChangeToPreviousSystemMode(const CMsgMACChangeToPreviousSystemMode&) override { previous("previous"); }
    void onMsgMACUnlockAndChangeToPreviousSystemMode(const CMsgMACUnlockAndChangeToPreviousSystemMode&) override {
        previous("unlock and previous");
    }
    // Only logged; a lock request gets no answer.
    void onMsgMACLockSystemMode(const CMsgMACLockSystemMode& m) override { add(m.getLock() ? "lock" : "unlock"); }

    // Keeps no history: an accepted return always announces {0, 0}. A refusal sends the end
    // markers 9 and 163, as the request itself names no mode.
    void previous(const std::string& what) {
        add(what);
        if (refuse.load()) {
            notSet.send(9, 163);
        } else {
            changed.send(0, 0);
        }
    }

    // Atomic because the tests write it while the receiver methods may be running on the object's
    // thread.
    std::atomic<bool> refuse{false};
    CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender changed;
    CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender notSet;
    CMsgMACPrepareModeChange::CMsgMACPrepareModeChangeSender prepare;
    CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender calibrate;
};

class ModeCommands : public testsupport::ScriptObjectFixture<Controller> {
protected:
    ModeCommands() : ScriptObjectFixture(MACI::registerCreators, "MAC", 25) {}
    // Announces a mode as if the controller had just changed to it. Nothing is logged, so take()
    // later shows only what the commands themselves requested.
    void enter(int32_t runMode, int32_t subMode) {
        onObject([&](Controller& c) { c.changed.send(runMode, subMode); });
    }
    // Goes tick by tick instead of in one jump, so a timer started by the work of one tick can
    // still expire in a later one. A tick is 10 ms.
    void advance(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) threads.advance(1);
        threads.drain();
    }
};

}  // namespace

TEST_F(ModeCommands, ChecksTestTheModeAgainstASetOfNames) {
    testsupport::TraceCapture capture;
    enter(0, 1);
    struct Case {
        const char* cls;
        const char* runMode;
        const char* subMode;
        const char* expected;
    };
    // The current mode is {0, 1}, Sewing with Idle. Blanks around a comma are ignored, and one
    // matching name in each list is enough. A misspelt name leaves an empty list that matches
    // nothing: the plain check then fails and the negated one succeeds.
    const Case cases[] = {
        {"CCmdMACCheckSystemMode", "Sewing", "*", "ok"},
        {"CCmdMACCheckSystemMode", "Service", "", "failed"},
        {"CCmdMACCheckSystemMode", "Embroidery , Sewing", "Idle,Default", "ok"},
        {"CCmdMACCheckSystemMode", "Sewign", "*", "failed"},  // misspelt: an empty list
        {"CCmdMACCheckNotSystemMode", "Sewign", "*", "ok"},
        {"CCmdMACCheckNotSystemMode", "*", "Idle", "failed"},
    };
    for (const Case& c : cases) EXPECT_EQ(run(check(c.cls, 0, c.runMode, c.subMode)), c.expected) << c.runMode;
    EXPECT_TRUE(capture.contains("RunMode: Sewign is not a valid RunMode!"));

    enter(2, 14);
    // A timeout of -1 waits without limit. Embroidery, {1, 0}, does not match and leaves the
    // command running; {0, 0} ends it.
    start(check("CCmdMACCheckSystemMode", -1, "Sewing", "*"));
    enter(1, 0);
    EXPECT_EQ(result(), "running");
    enter(0, 0);
    EXPECT_EQ(result(), "ok");

    enter(0, 1);
    start(check("CCmdMACCheckNotSystemMode", 5000, "*", "Idle"));
    // 499 ticks are 4990 ms, just inside the 5000 ms. Two more make 5010 ms, and as the mode has
    // stayed Idle, the command fails.
    advance(499);
    EXPECT_EQ(result(), "running");
    advance(2);
    EXPECT_EQ(result(), "failed");
}

TEST_F(ModeCommands, APermanentModeVariableFollowsEveryChange) {
    enter(0, 0);
    auto toVariable = [](bool permanent) {
        return el("Element", "CCmdMACCheckSystemModeToVariable",
                  field("RunMode", "Setup") + field("SubMode", "*") + field("Variable", "InSetup") +
                      field("Permanent", permanent ? "1" : "0"));
    };
    // Without Permanent the variable is set once, to 0 in Sewing, and entering Setup no longer
    // changes it. The long wait keeps the script alive, so its end cannot be the reason.
    start(toVariable(false) + wait(1000));
    enter(3, 0);
    EXPECT_EQ(variable("InSetup"), 0);
    // The mode is still Setup, so the variable becomes 1 at once and falls back to 0 when Sewing
    // is announced.
    start(toVariable(true) + wait(1000));
    EXPECT_EQ(variable("InSetup"), 1);
    enter(0, 0);
    EXPECT_EQ(variable("InSetup"), 0);
}

TEST_F(ModeCommands, AChangeRepeatsARefusedRequestEvery200MsAndFailsAtTheTenthExpiry) {
    enter(0, 1);
    EXPECT_EQ(run(change("Sewing", "Idle")), "ok");  // the current mode: nothing sent
    // "*" keeps the current run mode, so from {0, 1} the request goes out as 0,0.
    EXPECT_EQ(run(change("*", "Default")), "ok");
    EXPECT_EQ(object->take(), (Lines{"change 0,0"}));

    testsupport::TraceCapture capture;
    // A change needs exactly one valid target. An end marker, a list of two names and an unknown
    // sub-mode fail at once, and the empty log below shows that no request was sent.
    EXPECT_EQ(run(change("LAST_RUNMODE", "*")), "failed");
    EXPECT_EQ(run(change("Sewing,Service", "*")), "failed");
    EXPECT_EQ(run(change("Setup", "Nope")), "failed");
    EXPECT_TRUE(capture.contains("CCmdMACChangeSystemMode: RunMode: LAST_RUNMODE is not valid RunMode!"));
    EXPECT_TRUE(capture.contains("CCmdMACChangeSystemMode: RunMode: Sewing,Service is not valid RunMode!"));
    EXPECT_TRUE(capture.contains("CCmdMACChangeSystemMode: SubMode: Nope is not valid SubMode!"));
    EXPECT_EQ(object->take(), Lines{});

    object->refuse = true;
    start(change("Setup", "*"));
    // 40 ticks are 400 ms, so the requests at 0, 200 and 400 ms are refused. The one at 600 ms is
    // accepted, which makes four in the log.
    advance(40);
    object->refuse = false;
    advance(20);
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(object->take(), (Lines{"change 3,0", "change 3,0", "change 3,0", "change 3,0"}));

    object->refuse = true;
    start(change("Service", "*"));
    // Ten requests go out, at 0 to 1800 ms, and the tenth wait expires at 2000 ms. The command is
    // still running after 1990 ms and has failed by 2010 ms.
    advance(199);
    EXPECT_EQ(result(), "running");
    advance(2);
    EXPECT_EQ(result(), "failed");
    EXPECT_EQ(object->take().size(), 10u);
}

TEST_F(ModeCommands, ReturnsToThePreviousModeAndLocks) {
    enter(3, 0);
    EXPECT_EQ(run(el("Element", "CCmdMACChangeToPreviousSystemMode")), "ok");
    object->refuse = true;
    EXPECT_EQ(run(el("Element", "CCmdMACUnlockAndChangeToPreviousSystemMode")), "failed");
    EXPECT_EQ(object->take(), (Lines{"previous", "unlock and previous"}));

    auto lock = [](bool back, const std::string& nested) {
        return el("Element", "CCmdMACLockSystemMode", (back ? field("BackToPreviousMode", "1") : "") + nested);
    };
    object->refuse = false;
    EXPECT_EQ(run(lock(false, el("NestedCommands", "CCmdFail"))), "failed");
    // The nested command fails here too, yet the result is "ok": with BackToPreviousMode the
    // answered return to the previous mode decides.
    EXPECT_EQ(run(lock(true, el("NestedCommands", "CCmdFail"))), "ok");
    // Without a nested command it fails before locking anything, which is why the log below holds
    // just the four lines of the two runs before.
    EXPECT_EQ(run(lock(false, "")), "failed");
    EXPECT_EQ(object->take(), (Lines{"lock", "unlock", "lock", "unlock and previous"}));

    // A script ended while the nested command runs takes its lock back.
    start(lock(false, wait(1000, "NestedCommands")));
    finish();
    EXPECT_EQ(object->take(), (Lines{"lock", "unlock"}));
}

TEST_F(ModeCommands, TheCalibratePhaseStaysOpenUntilTheScriptsSessionEnds) {
    Phase phase;
    start(el("Element", "CCmdMACWaitSystemDoCalibrate", field("PostCalibrate", "0")) + wait(1000));
    // The flag true means the phase after calibration, while the script waits for the one before.
    // The command confirms the token at once so that it does not hold up a phase it has no part
    // in.
    onObject([&](Controller& c) { c.calibrate.send(new SYMI::CConfirmationToken(&phase), true); });
    EXPECT_EQ(phase.outcome, "done");  // the other phase: not taken
    // A token keeps a pointer to its Phase, so the object has to live until the outcome is in.
    // Here that is only after finish().
    Phase calibrate;
    onObject([&](Controller& c) { c.calibrate.send(new SYMI::CConfirmationToken(&calibrate), false); });
    // 1010 ms cover the wait of 1000 ms. The script has ended well, but the phase remains open
    // until finish() closes the session.
    advance(101);
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(calibrate.outcome, "open");
    finish();
    EXPECT_EQ(calibrate.outcome, "done");

    // A failing script fails the phase.
    Phase failing;
    start(el("Element", "CCmdMACWaitSystemDoCalibrate", field("PostCalibrate", "1")) + wait(1000) +
          el("Element", "CCmdFail"));
    onObject([&](Controller& c) { c.calibrate.send(new SYMI::CConfirmationToken(&failing), true); });
    advance(101);
    EXPECT_EQ(result(), "failed");
    finish();
    EXPECT_EQ(failing.outcome, "failed");
}

TEST_F(ModeCommands, PreparedAndDelayedModeChanges) {
    // Each announcement gets a new token tied to the given phase; the sub-mode is always 0.
    auto announce = [this](Phase& phase, int32_t runMode) {
        onObject([&](Controller& c) { c.prepare.send(new SYMI::CConfirmationToken(&phase), runMode, 0); });
    };
    // Only a change into embroidery runs the nested command; its failure fails the change.
    start(el("Element", "CCmdMACPrepareModeChange",
             field("TimeoutMs", "10000") + field("RunMode", "Embroidery") + field("SubMode", "*") +
                 field("NotSystemMode", "0") + el("NestedCommands", "CCmdFail")));
    Phase toSewing, toEmbroidery;
    announce(toSewing, 0);
    EXPECT_EQ(toSewing.outcome, "done");
    EXPECT_EQ(result(), "running");
    announce(toEmbroidery, 1);
    EXPECT_EQ(toEmbroidery.outcome, "failed");
    EXPECT_EQ(result(), "failed");

    // Held while the nested command runs, at most 300 ms.
    start(el("Element", "CCmdMACDelayModeChange", field("TimeoutMs", "300") + wait(1000, "NestedCommands")));
    Phase held;
    announce(held, 2);
    // 290 ms are within the limit and 310 ms are past it. The change then fails while the command
    // itself runs on, because its nested wait takes 1000 ms.
    advance(29);
    EXPECT_EQ(held.outcome, "open");
    advance(2);
    EXPECT_EQ(held.outcome, "failed");
    EXPECT_EQ(result(), "running");

    // Without limit: the change goes on when the nested command ends.
    start(el("Element", "CCmdMACDelayModeChange", field("TimeoutMs", "-1") + wait(500, "NestedCommands")));
    Phase waiting;
    announce(waiting, 3);
    // The nested wait lasts 500 ms: at 490 ms the change is still held, at 510 ms it has been
    // released as done and the command has ended with it.
    advance(49);
    EXPECT_EQ(waiting.outcome, "open");
    advance(2);
    EXPECT_EQ(waiting.outcome, "done");
    EXPECT_EQ(result(), "ok");

    // With 0 every change fails at once.
    start(el("Element", "CCmdMACDelayModeChange", field("TimeoutMs", "0") + wait(500, "NestedCommands")));
    Phase refused;
    announce(refused, 3);
    EXPECT_EQ(refused.outcome, "failed");
}

TEST_F(ModeCommands, WithoutASystemManagerNoSubsystemIsRegistered) {
    EXPECT_EQ(run(el("Element", "CCmdMACCheckSubSystemRegistered", field("Name", "MAC"))), "failed");
}

}  // namespace maci_tests
