/*
 * Drives action and value buttons through simulated touches, key messages and direct calls, then
 * checks click counts, model values, visual states and drawn pixels. Most tests show a button
 * through the fixture's kit, press a point inside it, let ticks pass and release. One tick stands
 * for 50 ms, so tick counts decide which repeats have fired. Options such as the repeat mode are
 * set before the press they affect. The press feedback bitmap is static state of the button
 * classes, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "peg/pegmessagequeue.h"
#include "support/servicetable.h"
#include "support/uikit.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Records the repeat counts of the clicks.
class CountingButton : public CUIFActionButton {
public:
    using CUIFActionButton::CUIFActionButton;
    // Larger than the pool's blocks: from the heap.
    static void* operator new(size_t size) { return ::operator new(size); }
    // Pairs with the operator new above: a block taken from the heap has to go back to the heap,
    // not to the pool inherited from the base class.
    static void operator delete(void* address) { ::operator delete(address); }
    void click(int32_t count) override {
        // The count is stored before the base class handles the click, so the normal signal and
        // actions still follow. The first click of a press carries 0 and the repeats carry 1, 2
        // and so on.
        counts.push_back(count);
        CUIFActionButton::click(count);
    }
    std::vector<int32_t> counts;
};

class ClickRecorder : public IUIFActionCB {
public:
    // The argument is ignored, so the action can also be performed with a null thing.
    void perform(peg::PegThing*) override { ++count; }
    int count = 0;
};

class ButtonTest : public ::testing::Test {
protected:
    // The bitmap is looked up once and then kept. Without a reset, a test with its own feedback
    // resource would see the result of an earlier test's lookup.
    void SetUp() override { CUIFClickable::resetFeedbackBitmap(); }
    void TearDown() override { CUIFClickable::resetFeedbackBitmap(); }
    UifKit kit;
};

TEST_F(ButtonTest, AutoRepeatClicksAtPressThenAfter450AndEvery350Milliseconds) {
    auto* button = kit.show(new CountingButton(10, 10, 60, 40, 0, 0));
    button->setRepeatMode(CUIFClickable::kRepeatAuto);
    kit.press(20, 20);
    EXPECT_EQ(button->counts, (std::vector<int32_t>{0}));
    // Eight ticks make 400 ms, one tick short of the first repeat.
    kit.ticks(8);
    EXPECT_EQ(button->counts.size(), 1u);
    kit.ticks(1);  // 450 ms
    EXPECT_EQ(button->counts, (std::vector<int32_t>{0, 1}));
    kit.ticks(6);
    EXPECT_EQ(button->counts.size(), 2u);
    kit.ticks(1);  // 800 ms
    kit.ticks(7);
    kit.ticks(7);
    kit.ticks(7);  // 1850 ms
    EXPECT_EQ(button->counts, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // The last repeat came at tick 37 and the next is due at tick 44. Release at tick 40 falls
    // between them, so a sixth entry at most can be there, and the ten ticks after it show that
    // the repeat has stopped.
    kit.ticks(3);  // 2 seconds held
    kit.release(20, 20);
    EXPECT_EQ(button->counts.size(), 6u);  // no click at release
    kit.ticks(10);
    EXPECT_EQ(button->counts.size(), 6u);
}

TEST_F(ButtonTest, ClickOnReleaseRepeatsWhileHeldAndClicksOnceAtRelease) {
    auto* button = kit.show(new CountingButton(10, 10, 60, 40, 0, 0));
    // A button clicks at the press by default, as the test above shows. Clearing this before the
    // press moves the click with count 0 to the release.
    CUIFClickable::clearClickOnPress(button);
    button->setRepeatMode(CUIFClickable::kRepeatAuto);
    kit.press(20, 20);
    EXPECT_TRUE(button->counts.empty());
    // Sixteen ticks are 9 + 7, just enough for the repeats at 450 and 800 ms.
    kit.ticks(16);
    EXPECT_EQ(button->counts, (std::vector<int32_t>{1, 2}));
    kit.release(20, 20);
    EXPECT_EQ(button->counts, (std::vector<int32_t>{1, 2, 0}));
}

TEST_F(ButtonTest, EnterOrSpaceGiveOneClick) {
    auto* button = kit.show(new CountingButton(10, 10, 60, 40, 0, 0));
    CUIFClickable::clearClickOnPress(button);
    for (uint32_t key : {13u, 32u}) {
        peg::PegMessage m;
        m.type = peg::kMsgKeyDown;
        m.data = key;
        button->message(m);
        EXPECT_TRUE(button->isPressed());
        // Only the type changes; the data still holds the same key, so the release matches the
        // press.
        m.type = peg::kMsgKeyUp;
        button->message(m);
        EXPECT_FALSE(button->isPressed());
    }
    EXPECT_EQ(button->counts.size(), 2u);
    kit.settle();
}

TEST_F(ButtonTest, ClicksSignalTheParentAndPerformTheClickActions) {
    struct Parent : peg::PegThing {
        using PegThing::PegThing;
        int32_t message(const peg::PegMessage& m) override {
            // A signal arrives as an ordinary message whose type is the signal's number added to
            // the first signal type. Its data is the sender's id, here the 7 given to the button's
            // constructor.
            if (m.type == peg::kMsgFirstSignal + int{peg::kSignalClick}) signals.push_back(m.data);
            return PegThing::message(m);
        }
        std::vector<uint32_t> signals;
    };
    auto* parent = new Parent(peg::PegRectangle::sized(0, 0, 200, 200));
    kit.manager().add(parent, true);
    auto* button = new CUIFActionButton(10, 10, 50, 30, 7, 0);
    parent->add(button, true);
    Held clicks(new ClickRecorder);
    button->addAction(clicks.get());
    kit.click(20, 20);
    EXPECT_EQ(parent->signals, (std::vector<uint32_t>{7}));
    EXPECT_EQ(clicks->count, 1);
    Held action(button->createClickAction());
    // Performing this action runs the button's click actions directly. The parent gets no signal,
    // so its list stays at one entry while the recorder reaches 2.
    action->perform(nullptr);
    EXPECT_EQ(clicks->count, 2);
    EXPECT_EQ(parent->signals.size(), 1u);
}

TEST_F(ButtonTest, PressAndReleaseActionsWithPlainActionsAddedTwice) {
    auto* button = kit.show(new CUIFActionButton(10, 10, 60, 40, 0, 0));
    Held plain(new ClickRecorder);
    button->addPressPlainAction(plain.get());
    button->addPressPlainAction(plain.get());  // two wrappers
    button->addReleasePlainAction(plain.get());
    kit.press(20, 20);
    EXPECT_EQ(plain->count, 2);
    kit.release(20, 20);
    EXPECT_EQ(plain->count, 3);
    // One reference belongs to the test and one to each of the three wrappers. Adding the same
    // action twice is not merged into one.
    EXPECT_EQ(plain->refCount(), 4);
    peg::PegThing::destroy(button);
    EXPECT_EQ(plain->refCount(), 1);  // the wrappers went with the button
}

TEST_F(ButtonTest, PressedStateAndEnableModelAndTheInvisibleOption) {
    Held model(new CUIFDefaultPresentationModel);
    auto* button = kit.show(new CUIFActionButton(10, 10, 60, 40, model.get(), 0, 0));
    CUIFClickable::clearClickOnPress(button);
    kit.press(20, 20);
    EXPECT_EQ(button->visualState(), 2);  // no pressed aspect: the active one
    // Asking for the aspect is enough to make it exist, and from then on the pressed button
    // reports state 6 instead of falling back to 2.
    button->visualAspect(6);
    EXPECT_EQ(button->visualState(), 6);
    kit.release(20, 20);
    EXPECT_EQ(button->visualState(), 0);

    Held gate(new CUIFDefaultPresentationModel);
    // The enable model works beside the presentation model given at construction: disabling the
    // gate alone disables the button.
    button->setEnableModel(gate.get());
    gate->setEnabled(false);
    EXPECT_FALSE(button->isEnabled());
    gate->setEnabled(true);
    EXPECT_TRUE(button->isEnabled());

    button->setOption(CUIFClickable::kOptionShownWhenInvisible, true);
    model->setVisible(false);
    EXPECT_FALSE(button->isHiddenByModel());
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->visualState(), 1);  // drawn disabled instead of hidden
}

TEST_F(ButtonTest, ValueButtonAcceleratesClampsAndDisablesAtTheEnd) {
    Held value(new CUIFDefaultValueModel(0.0f));
    value->setMaximum(10.0f);
    auto* button = kit.show(new CUIFValueButton(10, 10, 60, 40, value.get(), 0, 0));
    button->setRepeatMode(CUIFClickable::kRepeatAuto);
    button->setWrap(false);
    std::vector<float> seen;
    kit.press(20, 20);
    seen.push_back(value->value());
    kit.ticks(9);
    seen.push_back(value->value());
    for (int i = 0; i < 5; ++i) {
        kit.ticks(7);
        seen.push_back(value->value());
    }
    // The increments are 1, 1, 1, 2 and 3 up to 8; the next one would pass 10 and is cut there.
    // The first two entries are the press and the repeat at 450 ms, the other five come from the
    // loop.
    EXPECT_EQ(seen, (std::vector<float>{1, 2, 3, 5, 8, 10, 10}));
    // With wrapping off and the value at its maximum, no further step is possible, so the button
    // is disabled even while it is held.
    EXPECT_FALSE(button->isEnabled());
    kit.release(20, 20);
}

TEST_F(ButtonTest, ValueButtonWrapsSnapsSelectsAndResets) {
    Held value(new CUIFDefaultValueModel(10.0f));
    value->setMaximum(10.0f);
    // This button is never shown; its clicks are called directly, so no ticks or touches are
    // involved.
    CUIFValueButton button(0, 0, 10, 10, value.get(), 0, 0);
    button.click(0);  // wrapping: past the maximum continues at the minimum
    EXPECT_EQ(value->value(), 0.0f);
    // A negative step wraps the other way, from the minimum 0 to the maximum 10.
    button.setStep(-1.0f);
    button.click(0);
    EXPECT_EQ(value->value(), 10.0f);

    value->setMaximum(20.0f);
    value->setValue(7.0f);
    button.setStep(5.0f);
    button.click(0);  // 12 snaps to 10
    EXPECT_EQ(value->value(), 10.0f);
    value->setValue(NAN);
    button.click(0);  // no undefined conversion: NaN snaps to 0
    EXPECT_EQ(value->value(), 0.0f);

    // In this mode a click assigns the given value instead of stepping, and the button is active
    // while the model holds that value.
    button.setSelectValue(4.0f);
    EXPECT_FALSE(button.isActive());
    button.click(0);
    EXPECT_EQ(value->value(), 4.0f);
    EXPECT_TRUE(button.isActive());
    button.setSelectValue(25.0f);
    EXPECT_FALSE(button.isEnabled());  // beyond the maximum

    button.setMode(CUIFValueButton::kModeReset);
    value->setDefaultValue(4.0f);
    EXPECT_FALSE(button.isEnabled());
    // The comparison with the default has a tolerance: a difference of 0.0001 counts as a change,
    // one of 0.00001 does not, although a float can tell both from 4.
    value->setValue(4.0001f);
    EXPECT_TRUE(button.isEnabled());
    value->setValue(4.00001f);
    EXPECT_FALSE(button.isEnabled());
    value->setValue(9.0f);
    button.click(0);
    EXPECT_EQ(value->value(), 4.0f);
}

TEST_F(ButtonTest, ALongPressResetsAndTheReleaseDoesNotStep) {
    Held value(new CUIFDefaultValueModel(3.0f));
    value->setMaximum(10.0f);
    value->setDefaultValue(1.0f);
    auto* button = kit.show(new CUIFValueButton(10, 10, 60, 40, value.get(), 0, 0));
    CUIFClickable::clearClickOnPress(button);
    button->setRepeatMode(CUIFClickable::kRepeatLongPress);
    kit.press(20, 20);
    // Ten ticks are 500 ms, enough for the long press to set the default 1. A step at release
    // would have made it 2.
    kit.ticks(10);
    EXPECT_EQ(value->value(), 1.0f);
    kit.release(20, 20);
    EXPECT_EQ(value->value(), 1.0f);
    kit.click(20, 20);  // a short press steps
    EXPECT_EQ(value->value(), 2.0f);
}

TEST_F(ButtonTest, FeedbackIsCentredOnTheTouchOfALargeButtonElseOnTheButton) {
    const peg::PegRectangle large{0, 0, 99, 99};
    // The 20 by 30... feedback is 20 wide and high, so it reaches 10 to each side of the touch: 30
    // - 10 = 20 and 40 - 10 = 30 give the upper left corner.
    EXPECT_EQ(CUIFClickable::feedbackRect(large, 20, 20, {30, 40}), (peg::PegRectangle{20, 30, 40, 50}));
    const peg::PegRectangle small{10, 10, 49, 49};
    // The touch at 15, 15 is ignored here. The button starts at 10 and is 40 wide, so its centre
    // is 30 and the feedback starts at 20.
    EXPECT_EQ(CUIFClickable::feedbackRect(small, 20, 20, {15, 15}), (peg::PegRectangle{20, 20, 40, 40}));
}

TEST_F(ButtonTest, ThePressFeedbackIsLookedForOnceAndDrawnWhilePressed) {
    MemoryFactory factory;
    TestBitmap mark(10, 10, 0xFF00FF);
    factory.resources["pressed_feedback"] = {"", pegStreamOf(mark)};
    auto* button = kit.show(new CUIFActionButton(0, 0, 100, 100, 0, 0));
    button->visualAspect(0)->fillColor().setPacked(0xFFFFFF);
    CUIFClickable::clearClickOnPress(button);
    button->invalidate(true);
    kit.press(30, 40);
    ASSERT_NE(CUIFClickable::feedbackBitmap(), nullptr);
    EXPECT_EQ(CUIFClickable::pressPoint(), (peg::PegPoint{30, 40}));
    // A 10 by 10 mark around 30, 40 covers 25 to 34 across and 35 to 44 down; the two pixels
    // checked are its opposite corners.
    EXPECT_EQ(kit.at(25, 35), 0xFF00FFu);  // centred on the touch of a large button
    EXPECT_EQ(kit.at(34, 44), 0xFF00FFu);
    kit.release(30, 40);
    EXPECT_EQ(kit.at(25, 35), 0xFFFFFFu);  // the released look covers the feedback's area
    factory.resources.clear();
    kit.press(30, 40);  // not looked for again
    EXPECT_NE(CUIFClickable::feedbackBitmap(), nullptr);
    kit.release(30, 40);
}

// The ring is drawn without the white around it: the pressed face shows there.
TEST_F(ButtonTest, ThePressFeedbackLeavesThePressedFaceAroundItsRing) {
    MemoryFactory factory;
    TestBitmap ring(10, 10, 0xFFFFFF);
    // Index 55 is row 5, column 5 of the ten-wide bitmap. With the bitmap's corner at 25, 35 it
    // lands on the touched point 30, 40.
    ring.pixels[55] = 0x3060C0;
    factory.resources["pressed_feedback"] = {"", pegStreamOf(ring)};
    auto* button = kit.show(new CUIFActionButton(0, 0, 100, 100, 0, 0));
    button->visualAspect(0)->fillColor().setPacked(0xFFFF00);
    CUIFClickable::clearClickOnPress(button);
    button->invalidate(true);
    kit.press(30, 40);
    EXPECT_EQ(kit.at(30, 40), 0x3060C0u);                 // the ring
    EXPECT_EQ(kit.at(26, 36), CUIFButton::kPressedFill);  // the face around it
    kit.release(30, 40);
}

TEST_F(ButtonTest, ButtonPoolsTakeOnlyTheirOwnSize) {
    // Each pool checks the requested size against its own class, so a larger derived class needs
    // its own operator new. The death test matches the message as a regular expression, hence the
    // escaped parenthesis.
    EXPECT_DEATH(CUIFActionButton::operator new(sizeof(CUIFActionButton) + 8),
                 "Assertion failed! \\(cuifactionbutton:");
    EXPECT_DEATH(CUIFValueButton::operator new(16), "Assertion failed! \\(cuifvaluebutton:");
}

TEST_F(ButtonTest, ButtonFrameColours) {
    CUIFColor none;
    EXPECT_EQ(CUIFButton::highlight(none, 60), 0xE6E6E6u);
    EXPECT_EQ(CUIFButton::shadow(none, 28), 0xA0A0A0u);
    CUIFColor base(0x6496C8u);
    // The base is 100, 150, 200. A shadow of 28 keeps 72 percent of each channel: 72, 108, 144.
    EXPECT_EQ(CUIFButton::shadow(base, 28), peg::rgb(72, 108, 144));
    // A highlight of 60 mixes 60 percent white, 153, with 40 percent of the base: 40, 60 and 80.
    EXPECT_EQ(CUIFButton::highlight(base, 60), peg::rgb(153 + 40, 153 + 60, 153 + 80));
    // With this style the base's channels no longer count, and the same fixed grey comes back as
    // for a colour that was never set.
    base.setStyle(1);
    EXPECT_EQ(CUIFButton::highlight(base, 60), 0xE6E6E6u);
}

}  // namespace uif_tests
