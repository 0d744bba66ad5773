// Machine keys bound to UI actions: plain and repeating bindings, window stacks, switching all
// bindings off and on, the locked machine and the end of the bindings at de-initialisation.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "seri/cstringbufferreader.h"
#include "seri/cxmlenv2objstreamer.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "symi/cconfirmationtoken.h"
#include "symi/erunmodes.h"
#include "symi/imanagercb.h"
#include "uici/cuiconfirmationtoken.h"
#include "uicutil/cuivfmactiondelegator.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"

namespace uicutil_tests {

using UICUtil::CUIVFMActionDelegator;

// Counts its runs.
class CountingAction : public UICI::IUIAction {
public:
    void performWithValue(float) override { ++runs; }
    // Atomic because the actions run on the attached UI thread while the test thread reads the
    // count.
    std::atomic<int> runs{0};
};

struct DelegatorPhase : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override {}
    std::atomic<int> done{0};
};

// Keys 10-13 fire functions 6, 8, 39 and 41 when they go down.
void installDelegatorKeyMap() {
    // Drops the shared map first, so that getInstance() below fills a new one and no entries of an
    // earlier test remain.
    VFM::CKeyCodeMap::destroyInstance();
    std::string text = "<root><VFM::CKeyCodeMap ID=\"1\"><Entries>";
    // Function first, then key: {6, 10} becomes an element with KeyCode 10 and VirtualFunctionCode
    // 6. Tests bind by function but press by key, so a new binding needs its pair here.
    for (auto [function, key] : {std::pair{6, 10}, {8, 11}, {39, 12}, {41, 13}})
        text +=
            "<Element v=\"KeyCodeMapEntry\"><Priority>0</Priority><ActivationOnPressed>1</ActivationOnPressed>"
            "<KeyCode><e>" +
            std::to_string(key) + "</e></KeyCode><VirtualFunctionCode>" + std::to_string(function) +
            "</VirtualFunctionCode><XOR_Functions></XOR_Functions></Element>";
    text += "</Entries></VFM::CKeyCodeMap></root>";
    // The reader is given a pointer into `text`, which therefore has to stay unchanged until the
    // streaming below is done.
    SERI::CStringBufferReader reader(text.data(), static_cast<int32_t>(text.size()));
    SERI::CXMLENV2ObjStreamer streamer(&reader, nullptr);
    streamer.streamComplexType(VFM::CKeyCodeMap::getInstance());
}

class VfmActionDelegator : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        installDelegatorKeyMap();
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        ui_ = threads_.thread("WinThread", 21);
        // The delegator is created on the UI thread, then attached to it and initialised from the
        // test thread. Initialisation is confirmed through the token, so the drain has to come
        // before the phase is checked.
        onUi([&] {
            delegator_ = new CUIVFMActionDelegator(nullptr);
            ASSERT_TRUE(delegator_->create());
        });
        ASSERT_TRUE(delegator_->attachThread(ui_));
        EXPECT_TRUE(delegator_->isStarted());
        UICI::CUIConfirmationTokenRef token(new UICI::CUIConfirmationToken(
            SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)), nullptr));
        delegator_->initialize(token);
        token.release();
        threads_.drain();
        ASSERT_EQ(phase_.done.load(), 1);
    }
    void TearDown() override {
        onUi([&] {
            delete delegator_;
            // The fixture's own references are dropped after the delegator is gone; until then the
            // bindings may hold theirs.
            for (CountingAction* action : actions_) action->release();
        });
        VFM::CKeyCodeMap::destroyInstance();
    }
    CountingAction* action() {
        auto* made = new CountingAction;
        // This reference belongs to the fixture and keeps the action readable after its bindings
        // are removed. TearDown releases it.
        made->retain();
        actions_.push_back(made);
        return made;
    }
    // The key goes down and up.
    void key(uint16_t code) {
        // Both states are dispatched in one step, so no timer period falls between them. A
        // repetition that goes on afterwards does not depend on the key being held.
        onUi([&] {
            delegator_->keyCodeHandler()->dispatchKeyState(code, true);
            delegator_->keyCodeHandler()->dispatchKeyState(code, false);
        });
    }
    // A repeatable binding is started by one function and ended by another. Here key 10 fires
    // function 6 as the start, and key 11 fires function 8 as the end.
    void press6() { key(10); }
    void release8() { key(11); }
    // The run counts after each of n periods of 100 ms.
    std::vector<int> runsOver(CountingAction* counted, int periods) {
        std::vector<int> seen;
        for (int i = 0; i < periods; ++i) {
            // An advance of 10 makes 100 ms, so a tick is 10 ms. The counts are running totals,
            // not runs per period.
            threads_.advance(10);
            seen.push_back(counted->runs.load());
        }
        return seen;
    }
    void setSubMode(int32_t subMode) {
        onUi([&] { MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender().send(0, subMode); });
    }
    // Goes through the stack in its stored order, with the last pushed binding at the end. A
    // missing stack and an empty one both give an empty result, so a test that cares must ask
    // stack() itself.
    std::vector<bool> enabledOnStack(int32_t functionId) {
        std::vector<bool> flags;
        if (const auto* stack = delegator_->stack(functionId))
            for (const auto* binding : stack->bindings()) flags.push_back(binding->isEnabled());
        return flags;
    }

    DelegatorPhase phase_;
    CUIVFMActionDelegator* delegator_ = nullptr;
    std::vector<CountingAction*> actions_;
};

TEST_F(VfmActionDelegator, ARepeatableBindingRepeatsEvery300MsUntilItsRelease) {
    CountingAction* step = action();
    onUi([&] { delegator_->addRepeatableAction(6, 8, 300, step); });
    // Nothing repeats: the ticks do not wake the thread.
    EXPECT_TRUE(delegator_->isResting());
    press6();
    EXPECT_FALSE(delegator_->isResting());
    EXPECT_EQ(step->runs.load(), 1);
    // The press runs the action at once. The samples at 100, 200 and 300 ms still show 1; the
    // repetitions show up at 400, 700 and 1000 ms, which is 300 ms apart.
    EXPECT_EQ(runsOver(step, 10), (std::vector<int>{1, 1, 1, 2, 2, 2, 3, 3, 3, 4}));
    // The release ends the repetition: another second adds no run, and the delegator rests again.
    release8();
    EXPECT_EQ(runsOver(step, 10).back(), 4);
    EXPECT_TRUE(delegator_->isResting());

    // Released before the first repetition: one run.
    press6();
    // The press makes the fifth run, and after 200 ms the first repetition is not yet due. The
    // release must cancel that pending one, or the next second would show 6.
    EXPECT_EQ(runsOver(step, 2).back(), 5);
    release8();
    EXPECT_EQ(runsOver(step, 10).back(), 5);
}

TEST_F(VfmActionDelegator, ADisabledRepeatableBindingIgnoresPressesButEndsItsRepetition) {
    CountingAction* step = action();
    onUi([&] { delegator_->addRepeatableAction(6, 8, 300, step); });
    onUi([&] { delegator_->setEnabled(false); });
    press6();
    EXPECT_EQ(runsOver(step, 5).back(), 0);

    onUi([&] { delegator_->setEnabled(true); });
    press6();
    // Switched off while the repetition is running. The release must still be heard, or the
    // countdown would stay set and the repetition would go on once the bindings are switched on
    // again.
    onUi([&] { delegator_->setEnabled(false); });
    release8();
    EXPECT_EQ(delegator_->addedBindings().front()->countdown(), 0u);
    onUi([&] { delegator_->setEnabled(true); });
    // One run from the press and none in the second after switching on, so nothing was left
    // pending.
    EXPECT_EQ(runsOver(step, 10).back(), 1);
}

TEST_F(VfmActionDelegator, ALockedMachineLetsOnlyFunction41Through) {
    CountingAction* help = action();
    CountingAction* close = action();
    onUi([&] {
        delegator_->addAction(39, help);
        delegator_->addAction(41, close);
    });
    // Key 12 stands for function 39 and key 13 for function 41. While the machine is locked, the
    // first is dropped and the second gets through.
    setSubMode(SYMI::findSubMode("MachineLocked"));
    key(12);
    key(13);
    EXPECT_EQ(help->runs.load(), 0);
    EXPECT_EQ(close->runs.load(), 1);
    setSubMode(0);
    key(12);
    key(13);
    // Back in sub mode 0 both keys work. The press made under the lock is not caught up, so `help`
    // stands at 1 and `close` at 2.
    EXPECT_EQ(help->runs.load(), 1);
    EXPECT_EQ(close->runs.load(), 2);
}

TEST_F(VfmActionDelegator, TheTopBindingOfAStackIsTheEnabledOne) {
    CountingAction* added = action();
    CountingAction* first = action();
    CountingAction* second = action();
    onUi([&] {
        // The plain binding and the stack share function 39 but are kept apart: addAction() does
        // not appear in the flags of the stack, and popAction() does not take it away.
        delegator_->addAction(39, added);
        delegator_->pushAction(39, first);
        delegator_->pushAction(39, second);
    });
    EXPECT_EQ(enabledOnStack(39), (std::vector<bool>{false, true}));
    key(12);
    EXPECT_EQ(second->runs.load(), 1);
    EXPECT_EQ(first->runs.load(), 0);

    // Popping uncovers the binding below and enables it again; without that the function would
    // stay dead after a window closes.
    onUi([&] { delegator_->popAction(39); });
    EXPECT_EQ(enabledOnStack(39), (std::vector<bool>{true}));
    onUi([&] {
        delegator_->popAction(39);
        delegator_->popAction(39);  // empty: nothing
        delegator_->popAction(77);  // no stack: nothing
    });
    // A stack that has been emptied still exists, while an id that was never pushed has none and
    // gives null.
    ASSERT_NE(delegator_->stack(39), nullptr);
    EXPECT_TRUE(enabledOnStack(39).empty());
    EXPECT_EQ(delegator_->stack(77), nullptr);
    key(12);
    // With the stack empty, the key is answered by the plain binding again, and the popped actions
    // keep their counts.
    EXPECT_EQ(added->runs.load(), 1);
    EXPECT_EQ(first->runs.load(), 0);
    EXPECT_EQ(second->runs.load(), 1);
}

TEST_F(VfmActionDelegator, APushAfterSwitchingOffMakesAnEnabledTop) {
    CountingAction* first = action();
    CountingAction* second = action();
    CountingAction* added = action();
    onUi([&] {
        delegator_->addAction(6, added);
        delegator_->pushAction(39, first);
        delegator_->setEnabled(false);
        delegator_->pushAction(39, second);
    });
    // The push disables the binding it covers and enables itself, although everything was switched
    // off just before. The plain binding of function 6 stays off.
    EXPECT_EQ(enabledOnStack(39), (std::vector<bool>{false, true}));
    EXPECT_FALSE(delegator_->addedBindings().front()->isEnabled());
    onUi([&] { delegator_->setEnabled(true); });
    // Switching on must not touch covered bindings: if it enabled the whole stack, `first` and
    // `second` would both answer function 39.
    EXPECT_EQ(enabledOnStack(39), (std::vector<bool>{false, true}));
    EXPECT_TRUE(delegator_->addedBindings().front()->isEnabled());
}

TEST_F(VfmActionDelegator, PushAndPopActionsAndRemoval) {
    CountingAction* bound = action();
    onUi([&] {
        UICI::IUIAction* push = delegator_->createPushAction(41, bound);
        UICI::IUIAction* pushRepeating = delegator_->createPushRepeatableAction(41, 8, 200, bound);
        UICI::IUIAction* pop = delegator_->createPopAction(41);
        // Retained so that they live from their creation through their use, and released in the
        // loop below. Performing one changes the stack of function 41 and does not run `bound`.
        for (UICI::IUIAction* a : {push, pushRepeating, pop}) a->retain();
        push->perform(nullptr);
        pushRepeating->perform(nullptr);
        EXPECT_EQ(delegator_->stack(41)->bindings().size(), 2u);
        pop->perform(nullptr);
        EXPECT_EQ(delegator_->stack(41)->bindings().size(), 1u);
        for (UICI::IUIAction* a : {push, pushRepeating, pop}) a->release();

        delegator_->addAction(6, bound);
        delegator_->addRepeatableAction(6, 8, 300, bound);
        delegator_->addAction(39, bound);
        // Takes away both bindings of function 6, the plain and the repeatable one. An id without
        // bindings, such as 99, is ignored, and function 39 is left.
        delegator_->removeActions(6);
        delegator_->removeActions(99);
        ASSERT_EQ(delegator_->addedBindings().size(), 1u);
        EXPECT_EQ(delegator_->addedBindings().front()->getFunctionId(), 39);
    });
    key(10);
    EXPECT_EQ(bound->runs.load(), 0);
}

TEST_F(VfmActionDelegator, DeinitialisingRemovesEveryBinding) {
    CountingAction* bound = action();
    onUi([&] {
        delegator_->addAction(39, bound);
        delegator_->addRepeatableAction(6, 8, 300, bound);
        delegator_->pushAction(41, bound);
    });
    DelegatorPhase down;
    UICI::CUIConfirmationTokenRef token(
        new UICI::CUIConfirmationToken(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&down)), nullptr));
    delegator_->deinitialize(token);
    token.release();
    threads_.drain();
    EXPECT_EQ(down.done.load(), 1);
    EXPECT_TRUE(delegator_->addedBindings().empty());
    // Unlike popping down to an empty stack, de-initialising removes the stack itself.
    EXPECT_EQ(delegator_->stack(41), nullptr);
    // Three bindings shared this action; a count of one shows that the plain, the repeatable and
    // the pushed one have each given up their reference.
    EXPECT_EQ(bound->refCount(), 1);  // only the test's
    // The three keys stand for functions 39, 6 and 41, so every former binding is tried once.
    key(12);
    key(10);
    key(13);
    EXPECT_EQ(bound->runs.load(), 0);
}

TEST(VfmActionDelegatorDeathTest, ABindingWithoutHandlerOrIntervalIsFatal) {
    CountingAction bound;
    VFM::CKeyCodeHandler* none = nullptr;
    // The death test runs the constructor in a child process, so the abort does not end the test
    // run. The pattern is looked for in the error output and is met by the name of the delegator's
    // source file.
    EXPECT_DEATH(CUIVFMActionDelegator::CActionDelegator(none, 6, &bound), "cuivfmactiondelegator");
    EXPECT_DEATH(CUIVFMActionDelegator::CActionDelegator(none, 6, 8, 0, &bound), "cuivfmactiondelegator");
}

}  // namespace uicutil_tests
