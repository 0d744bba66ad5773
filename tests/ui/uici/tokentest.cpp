/*
 * Checks when a confirmation token reports done and how a thing container passes calls and tokens
 * to its children. A token chain ends in a SYMI token that reports to a SystemOutcome, so the
 * outcome's counter shows the moment the last handle in the chain is gone. The container tests use
 * recording things that write to one shared log, which shows the order of calls across children.
 * Children that keep their handle hold the outcome back until the test releases them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"
#include "uici/cuithingcontainer.h"
#include "uici/iuiconfirmationcb.h"

namespace uici_tests {

// Counts confirmDone() calls, so a test can tell 0 (still held) from 1 (confirmed) and would also
// notice a second confirmation.
struct SystemOutcome : SYMI::IManagerCB {
    std::atomic<int> done{0};
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
};

using UICI::CUIConfirmationToken;
using UICI::CUIConfirmationTokenRef;

// Returns the only handle to a new root token over the outcome. Unless the caller keeps it or
// hangs children on it, the outcome is confirmed as soon as that handle goes.
CUIConfirmationTokenRef wrap(SystemOutcome& outcome, UICI::IUIConfirmationCB* callback = nullptr) {
    return CUIConfirmationTokenRef(
        new CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)), callback));
}

TEST(UiConfirmationTokenTest, TheSystemTokenWaitsForEveryChildAndTheRootHolder) {
    SystemOutcome outcome;
    CUIConfirmationTokenRef root = wrap(outcome);
    CUIConfirmationTokenRef first(new CUIConfirmationToken(root, nullptr));
    CUIConfirmationTokenRef second(new CUIConfirmationToken(root, nullptr));
    const CUIConfirmationTokenRef& itself = root;
    // Assigning a handle to itself must not drop the token on the way. The count stays 3: the root
    // handle plus the parent reference held by each of the two children.
    root = itself;  // nothing changes
    EXPECT_EQ(root.get()->getReferenceCount(), 3);
    first.release();
    // Gives up the root handle itself, but the second child still refers to the root token, so the
    // outcome stays at 0.
    root.release();
    EXPECT_EQ(outcome.done.load(), 0);
    // The copy shares the second child. Releasing only one of the two handles confirms nothing;
    // releasing the other lets the child go, then its parent, then the system token.
    CUIConfirmationTokenRef copy = second;
    second.release();
    EXPECT_EQ(outcome.done.load(), 0);
    copy.release();
    EXPECT_EQ(outcome.done.load(), 1);
}

// The callback comes once, before the system token and the parent are let go.
TEST(UiConfirmationTokenTest, TheCallbackComesOnceBeforeTheTokensGo) {
    struct Callback : UICI::IUIConfirmationCB {
        SystemOutcome* outcome = nullptr;
        int done = 0;
        // Starts at -1 so that a callback that never ran differs from one that ran while the
        // outcome was still 0.
        int systemDoneBefore = -1;
        void onUIConfirmDone() override {
            ++done;
            systemDoneBefore = outcome->done.load();
        }
        void onUIConfirmFailed() override {}
    };
    SystemOutcome outcome;
    Callback rootCallback;
    Callback childCallback;
    rootCallback.outcome = &outcome;
    childCallback.outcome = &outcome;
    CUIConfirmationTokenRef root = wrap(outcome, &rootCallback);
    CUIConfirmationTokenRef child(new CUIConfirmationToken(root, &childCallback));
    // The child still holds the root token here, so neither callback is due until the child is
    // released; that single release then ends both tokens.
    root.release();
    child.release();
    EXPECT_EQ(childCallback.done, 1);
    EXPECT_EQ(rootCallback.done, 1);
    EXPECT_EQ(rootCallback.systemDoneBefore, 0);
    EXPECT_EQ(outcome.done.load(), 1);
}

// A thing that records the calls; it keeps the token it is given when asked to.
class Thing : public UICI::IUIThing {
public:
    // Holds a reference to the log, so the log must outlive the thing. The answer is what
    // create(), readConfiguration() and resolveRelations() return; a false one still logs the
    // call.
    explicit Thing(std::vector<std::string>& log, const char* name, bool answer = true)
        : log_(log), name_(name), answer_(answer) {}
    bool create() override { return note("create"); }
    bool readConfiguration() override { return note("read"); }
    bool resolveRelations() override { return note("resolve"); }
    void initialize(CUIConfirmationTokenRef token) override {
        note("initialize");
        // Without keep, the handle passed by value goes when the call ends, so this child no
        // longer delays the confirmation.
        if (keep) kept = token;
    }
    void deinitialize(CUIConfirmationTokenRef) override { note("deinitialize"); }
    void terminate() override { note("terminate"); }

    bool keep = false;
    CUIConfirmationTokenRef kept;

protected:
    bool note(const char* what) {
        log_.push_back(std::string(name_) + " " + what);
        return answer_;
    }

private:
    std::vector<std::string>& log_;
    const char* name_;
    bool answer_;
};

// Logs only attach, start and terminate. Its create() and initialize() leave no entry, which is
// why the expected logs show no behaviour line for them.
class Behaviour : public UICI::IUIBehavior {
public:
    explicit Behaviour(std::vector<std::string>& log) : log_(log) {}
    bool attachThread(OMThread*) override {
        log_.push_back("behaviour attach");
        return true;
    }
    void start() override { log_.push_back("behaviour start"); }
    bool create() override { return true; }
    void initialize(CUIConfirmationTokenRef) override {}
    void deinitialize(CUIConfirmationTokenRef) override {}
    void terminate() override { log_.push_back("behaviour terminate"); }

private:
    std::vector<std::string>& log_;
};

TEST(UiThingContainerTest, AnEmptyContainerAnswersTrueAndConfirmsAtOnce) {
    UICI::CUIThingContainer container;
    EXPECT_TRUE(container.create());
    EXPECT_TRUE(container.readConfiguration());
    EXPECT_TRUE(container.resolveRelations());
    EXPECT_TRUE(container.attachThread(nullptr));
    SystemOutcome outcome;
    // The temporary handle is the only one and an empty container has no child to pass it to, so
    // the outcome is already 1 when the call returns.
    container.initialize(wrap(outcome));
    EXPECT_EQ(outcome.done.load(), 1);
}

TEST(UiThingContainerTest, EveryThingIsCalledInOrderAndTheResultsAreAnded) {
    std::vector<std::string> log;
    Thing a(log, "a"), b(log, "b", false), c(log, "c");
    Behaviour behaviour(log);
    // Declared after the log and the things, so it is destroyed before them and never outlives
    // what it points to.
    UICI::CUIThingContainer container;
    container.add(&a);
    container.add(&behaviour);
    container.add(&b);
    container.add(&c);
    // The result is false because of b, yet the log below still has "c create": a false answer
    // must not cut the round short.
    EXPECT_FALSE(container.create());
    EXPECT_FALSE(container.readConfiguration());
    EXPECT_TRUE(container.attachThread(nullptr));
    container.start();
    EXPECT_EQ(log, (std::vector<std::string>{"a create", "b create", "c create", "a read", "b read", "c read",
                                             "behaviour attach", "behaviour start"}));

    // Fan-out: every child gets its own handle; the token is done with the last one.
    SystemOutcome outcome;
    // Only b and c keep their handles. Those of a and the behaviour end with the call, so the
    // outcome needs exactly the two releases below.
    b.keep = true;
    c.keep = true;
    container.initialize(wrap(outcome));
    EXPECT_EQ(outcome.done.load(), 0);
    b.kept.release();
    EXPECT_EQ(outcome.done.load(), 0);
    c.kept.release();
    EXPECT_EQ(outcome.done.load(), 1);

    log.clear();
    container.terminate();
    EXPECT_EQ(log, (std::vector<std::string>{"a terminate", "behaviour terminate", "b terminate", "c terminate"}));
    log.clear();
    // terminate() has also emptied the container: start() reaches no behaviour, and a new token is
    // confirmed at once, as with a container that never had children.
    container.start();
    SystemOutcome after;
    container.initialize(wrap(after));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(after.done.load(), 1);
}

TEST(UiThingContainerTest, DestroyingAThingTerminatesItsThingsWithoutDeletingThem) {
    std::vector<std::string> log;
    // Lives on the stack outside the owner's block, so the owner may terminate it but must not
    // delete it. The owner's own terminate() is not part of its destruction, hence the single log
    // entry.
    Thing child(log, "child");
    {
        Thing owner(log, "owner");
        owner.container().add(&child);
    }
    EXPECT_EQ(log, std::vector<std::string>{"child terminate"});
}

TEST(UiThingContainerDeathTest, NullAndDuplicateThingsAreFatal) {
    std::vector<std::string> log;
    Thing a(log, "a");
    UICI::CUIThingContainer container;
    container.add(&a);
    // The death statement runs in a child process, so the container here still holds just one
    // entry for a when the null case follows.
    EXPECT_DEATH(container.add(&a), "Assertion failed");
    EXPECT_DEATH(container.add(nullptr), "Assertion failed");
}

}  // namespace uici_tests
