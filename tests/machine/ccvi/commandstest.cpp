// Limits and the condition-check script commands, run by the script engine on
// working threads against a stand-in for the condition checks.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ccvi/ccviregistration.h"
#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemusercancelled.h"
#include "ccvi/cmsgccvconditionitemuserconfirmed.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "ccvi/cmsgccvlimit.h"
#include "support/scriptobjectfixture.h"
#include "support/tracecapture.h"

namespace ccvi_tests {

using namespace CCVI;

namespace {

using Lines = std::vector<std::string>;

std::string field(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}
// The class goes into the "v" attribute, while the tag names the slot in the parent: "Element" in
// a command list, "CommandLimit" for the child of a limit command.
std::string el(const std::string& tag, const std::string& cls, const std::string& body) {
    return "<" + tag + " v=\"" + cls + "\">" + body + "</" + tag + ">";
}
// std::to_string writes six decimals, so 300 goes out as "300.000000". The child is appended as it
// stands and must already carry its "CommandLimit" tag; an empty string leaves the command without
// a child.
std::string limit(const std::string& name, double value, bool max, const std::string& child) {
    return el("Element", "CCmdCCVLimit",
              field("Name", name) + field("Value", std::to_string(value)) + field("Max", max ? "1" : "0") + child);
}
std::string toVariable(const std::string& name, const std::string& variable, bool max, bool permanent = false) {
    return el("Element", "CCmdCCVLimitToVariable",
              field("Name", name) + field("Variable", variable) + field("Max", max ? "1" : "0") +
                  field("Permanent", permanent ? "1" : "0"));
}
// Takes elements already joined into one string; they run in that order. The tag lets the same
// list serve as a child command of another element.
std::string composite(const std::string& elements, const std::string& tag) {
    return el(tag, "CCmdComposite", field("Commands", elements));
}
std::string itemCommand(const std::string& cls, const std::string& item) {
    return el("Element", cls, field("ConditionItemName", item));
}

// Stands in for the condition checks: logs the requests and answers checks
// with the configured result; also a limit receiver and a sender of item news.
class ConditionChecks : public CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                        public CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
                        public CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver,
                        public CMsgCCVLimit::CMsgCCVLimitReceiver,
                        public msgitest::Log<std::string> {
public:
    void onMsgCCVCheckConditionSet(const CMsgCCVCheckConditionSet& m) override {
        add("check " + m.getConditionName());
        // The answer goes out from within the handler and repeats the name that was asked for,
        // because a check ignores results for other sets.
        result.send(m.getConditionName(), ok.load());
    }
    void onMsgCCVCheckAndAssertConditionSet(const CMsgCCVCheckAndAssertConditionSet& m) override {
        add("assert " + m.getConditionName());
        result.send(m.getConditionName(), ok.load());
    }
    void onMsgCCVIgnoreConditionSet(const CMsgCCVIgnoreConditionSet& m) override {
        // Logged without an answer, so the log shows whether a command withdrew its assertion.
        add("ignore " + m.getConditionName());
    }
    void onMsgCCVLimit(const CMsgCCVLimit& m) override {
        // The value logged is the limit now in force, not the one in the request that changed it.
        // When a request for 300 is withdrawn while 500 still stands, the line reads "Speed max
        // 500 lifted".
        add(m.getName() + (m.getMax() ? " max " : " min ") + std::to_string(m.getValueAsInt()) +
            (m.getSet() ? " set" : " lifted"));
    }

    // Atomic because the test writes it directly while the handlers read it on the object's
    // thread.
    std::atomic<bool> ok{true};
    CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender result;
    CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender cancelled;
    CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender item;
    CMsgCCVConditionItemUserConfirmed::CMsgCCVConditionItemUserConfirmedSender confirm;
    CMsgCCVConditionItemUserCancelled::CMsgCCVConditionItemUserCancelledSender cancel;
    // Two senders, so that two requests for the same limit can stand side by side and one can be
    // withdrawn without the other.
    CMsgCCVLimit::CMsgCCVLimitSender requesterA;
    CMsgCCVLimit::CMsgCCVLimitSender requesterB;
};

class ConditionCommands : public testsupport::ScriptObjectFixture<ConditionChecks> {
protected:
    ConditionCommands() : ScriptObjectFixture(CCVI::registerCreators, "CCV", 20) {}
    // A tick is 10 ms, so a wait of 1000 ms takes 100 ticks. Ticks are given singly, and the
    // threads are drained once at the end so that the work set off by them is done before the test
    // looks at the outcome.
    void advance(uint32_t ticks) {
        for (uint32_t i = 0; i < ticks; ++i) threads.advance(1);
        threads.drain();
    }
};

}  // namespace

TEST(LimitRounding, HalvesUpAndTheOpenBoundsSaturate) {
    struct Case {
        double value;
        int32_t expected;
    };
    // Halves go towards positive infinity, as in floor(value + 0.5): 2.5 gives 3, but -2.5 gives
    // -2 and not -3. The open bounds lie outside the integer range and must end at its limits. The
    // last case rounds up exactly onto the largest integer. The smallest one is written as a
    // difference because 2147483648 does not fit an int.
    const Case cases[] = {{2.5, 3},
                          {2.4, 2},
                          {-2.5, -2},
                          {CMsgCCVLimit::kOpenUpper, 2147483647},
                          {CMsgCCVLimit::kOpenLower, -2147483647 - 1},
                          {2147483646.7, 2147483647}};
    for (const Case& c : cases) EXPECT_EQ(CMsgCCVLimit::toInt(c.value), c.expected) << c.value;
    // A name without requests reads as the open bound of the side asked for, and its integer form
    // saturates.
    EXPECT_EQ(CMsgCCVLimit::getLimit("Nobody", true), CMsgCCVLimit::kOpenUpper);
    EXPECT_EQ(CMsgCCVLimit::getLimit("Nobody", false), CMsgCCVLimit::kOpenLower);
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Nobody", true), 2147483647);
}

TEST_F(ConditionCommands, TheSmallestUpperRequestIsInForceAndReceiversHearEachChange) {
    // The flag switches the registration on or off and does not pick a side: the log below also
    // holds a "min" line, and the test ends by passing false. Registering first makes sure that
    // the first request is heard.
    onObject([](ConditionChecks& c) { c.registerForLimit("Speed", true); });
    onObject([](ConditionChecks& c) {
        // The arguments after the name are the value, set or withdraw, and upper or lower side.
        // 500 is looser than the 300 already in force, so the second request is kept but changes
        // nothing and leaves no line in the log.
        c.requesterA.send("Speed", 300, true, true);
        c.requesterB.send("Speed", 500, true, true);
    });
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Speed", true), 300);
    onObject([](ConditionChecks& c) {
        c.requesterB.send("Speed", 500, true, true);  // unchanged: nobody hears it
        // With 300 gone, the 500 of the other requester comes into force. Withdrawing that one as
        // well leaves the open bound, logged as 2147483647.
        c.requesterA.send("Speed", 300, false, true);
        c.requesterA.send("Speed", 10, true, false);  // the lower side is independent
        c.requesterB.send("Speed", 500, false, true);
    });
    EXPECT_EQ(object->take(),
              (Lines{"Speed max 300 set", "Speed max 500 lifted", "Speed min 10 set", "Speed max 2147483647 lifted"}));
    EXPECT_EQ(CMsgCCVLimit::getLimit("Speed", true), CMsgCCVLimit::kOpenUpper);
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Speed", false), 10);

    // A value that is not a number is refused.
    testsupport::TraceCapture capture;
    // NaN compares false with every number, so it could not be ordered among the requests. The 10
    // set before must stay in force.
    onObject([](ConditionChecks& c) { c.requesterA.send("Speed", std::nan(""), true, false); });
    EXPECT_TRUE(capture.contains("CCVI/Error"));
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Speed", false), 10);
    // Limits are read through static functions and outlive the fixture, so the lower request is
    // withdrawn and the receiver unregistered before the next test uses "Speed".
    onObject([](ConditionChecks& c) {
        c.requesterA.send("Speed", 0, false, false);
        c.registerForLimit("Speed", false);
    });
    object->take();
}

TEST_F(ConditionCommands, ALimitHoldsWhileItsChildRunsAndIsLiftedAfterwards) {
    // Copies the limit into "Inside" while the limit command is still running. The copy into
    // "After" is its next sibling and runs once the limit has been lifted.
    const std::string inside = composite(toVariable("Speed", "Inside", true), "CommandLimit");
    EXPECT_EQ(run(limit("Speed", 300, true, inside) + toVariable("Speed", "After", true)), "ok");
    EXPECT_EQ(variable("Inside"), 300);
    EXPECT_EQ(variable("After"), CMsgCCVLimit::kOpenUpper);
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Speed", true), 2147483647);

    // Without a child nothing is requested; a failing child lifts the limit and fails the command.
    EXPECT_EQ(run(limit("Speed", 300, true, "") + toVariable("Speed", "After", true)), "ok");
    EXPECT_EQ(variable("After"), CMsgCCVLimit::kOpenUpper);
    EXPECT_EQ(run(limit("Speed", 200, true, el("CommandLimit", "CCmdFail", ""))), "failed");
    EXPECT_EQ(CMsgCCVLimit::getLimit("Speed", true), CMsgCCVLimit::kOpenUpper);

    // A permanent copy follows every change until the script ends.
    start(toVariable("Acceleration", "Acc", true, true) + el("Element", "CCmdWait", field("TimeoutMs", "1000")));
    onObject([](ConditionChecks& c) { c.requesterA.send("Acceleration", 42, true, true); });
    EXPECT_EQ(variable("Acc"), 42);
    finish();
    onObject([](ConditionChecks& c) { c.requesterA.send("Acceleration", 42, false, true); });
}

TEST_F(ConditionCommands, ALimitFromAVariableFollowsTheVariable) {
    // Without the variable the child still runs, without a request (a warning).
    const std::string body =
        field("Name", "Speed") + field("Variable", "V") + field("Max", "1") +
        composite(el("Element", "CCmdWait", field("TimeoutMs", "1000")) + toVariable("Speed", "Inside", true),
                  "CommandLimit");
    start(el("Element", "CCmdCCVLimitVariable", body));
    EXPECT_EQ(CMsgCCVLimit::getLimit("Speed", true), CMsgCCVLimit::kOpenUpper);
    setVariable("V", 250);
    // The new value has to reach the command on its thread before the limit is read.
    threads.drain();
    EXPECT_EQ(CMsgCCVLimit::getLimitAsInt("Speed", true), 250);
    // 101 ticks are 1010 ms, just past the 1000 ms wait.
    advance(101);
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(variable("Inside"), 250);
    EXPECT_EQ(CMsgCCVLimit::getLimit("Speed", true), CMsgCCVLimit::kOpenUpper);
}

TEST_F(ConditionCommands, ACheckSucceedsOnItsOwnSetsResult) {
    const std::string checkUms = el("Element", "CCmdCCVCheckConditionSet", field("ConditionSetName", "UMS"));
    EXPECT_EQ(run(checkUms), "ok");
    object->ok = false;
    EXPECT_EQ(run(checkUms), "failed");
    EXPECT_EQ(object->take(), (Lines{"check UMS", "check UMS"}));
    // A result for another set is ignored.
    start(checkUms);
    onObject([](ConditionChecks& c) { c.result.send("Other", true); });
    EXPECT_EQ(result(), "failed");
}

TEST_F(ConditionCommands, AnAssertedCheckWaitsForTheExpectedResultAndAlwaysWithdraws) {
    // A timeout of -1 is used where a result or a cancellation is to end the wait, and a positive
    // one where the time is.
    auto assertSet = [](int32_t timeoutMs, bool expected) {
        return el("Element", "CCmdCCVCheckAndAssertConditionSet",
                  field("ConditionSetName", "S") + field("TimeoutMs", std::to_string(timeoutMs)) +
                      field("Result", expected ? "1" : "0"));
    };
    EXPECT_EQ(run(assertSet(0, true)), "failed");
    EXPECT_EQ(object->take(), (Lines{"assert S", "ignore S"}));

    // "Result" false waits until the set stops holding.
    start(assertSet(-1, false));
    EXPECT_EQ(result(), "running");
    onObject([](ConditionChecks& c) { c.result.send("S", false); });
    EXPECT_EQ(result(), "ok");
    EXPECT_EQ(object->take(), (Lines{"assert S", "ignore S"}));

    // From here the first answer must not match the expected true, or the command would succeed
    // before the cancellation or the timeout could end it.
    object->ok = false;
    start(assertSet(-1, true));
    onObject([](ConditionChecks& c) { c.cancelled.send("S"); });
    EXPECT_EQ(result(), "failed");
    start(assertSet(500, true));
    // 49 ticks are 490 ms, still inside the 500 ms; two more make 510 ms and the wait fails.
    advance(49);
    EXPECT_EQ(result(), "running");
    advance(2);
    EXPECT_EQ(result(), "failed");
    EXPECT_EQ(object->take(), (Lines{"assert S", "ignore S", "assert S", "ignore S"}));
}

TEST_F(ConditionCommands, ItemCommandsTestOneItem) {
    testsupport::TraceCapture capture;
    for (const char* cls :
         {"CCmdCCVConditionItemIsFulfilled", "CCmdCCVIsConditionItemObserved", "CCmdCCVWaitOnUserConfirmation"}) {
        // An unknown name is looked up as item 0, whose own name is "UNDEFINED", so both spellings
        // are refused.
        EXPECT_EQ(run(itemCommand(cls, "NoSuchItem")), "failed");
        EXPECT_TRUE(capture.contains(std::string(cls) + ": Invalid ConditionItemName!")) << cls;
        EXPECT_EQ(run(itemCommand(cls, "UNDEFINED")), "failed");
    }
    // No state has been reported for this item, number 38, and an item counts as fulfilled until a
    // report says otherwise.
    EXPECT_EQ(run(itemCommand("CCmdCCVConditionItemIsFulfilled", "MainDriveUnblocked")), "ok");
    onObject([](ConditionChecks& c) { c.item.send(38, false, false); });
    EXPECT_EQ(run(itemCommand("CCmdCCVConditionItemIsFulfilled", "MainDriveUnblocked")), "failed");
    EXPECT_EQ(run(itemCommand("CCmdCCVIsConditionItemObserved", "MainDriveUnblocked")), "failed");
    // Being observed is separate from being fulfilled: the item is still unfulfilled, yet this
    // check now succeeds. The observer is removed again because the state is static and outlives
    // the test.
    CMsgCCVConditionItemStateChanged::observeItem(38, true);
    EXPECT_EQ(run(itemCommand("CCmdCCVIsConditionItemObserved", "MainDriveUnblocked")), "ok");
    CMsgCCVConditionItemStateChanged::observeItem(38, false);

    start(itemCommand("CCmdCCVWaitOnUserConfirmation", "PresserFootLowered"));
    // 24 is a different item and must not end the wait; "PresserFootLowered" is 23. A confirmation
    // of 23 makes the command succeed, a cancellation makes it fail.
    onObject([](ConditionChecks& c) { c.confirm.send(24); });
    EXPECT_EQ(result(), "running");
    onObject([](ConditionChecks& c) { c.confirm.send(23); });
    EXPECT_EQ(result(), "ok");
    start(itemCommand("CCmdCCVWaitOnUserConfirmation", "PresserFootLowered"));
    onObject([](ConditionChecks& c) { c.cancel.send(23); });
    EXPECT_EQ(result(), "failed");
}

}  // namespace ccvi_tests
