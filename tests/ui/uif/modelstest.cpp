/*
 * Tests the presentation and value models that feed the controls: flags, texts and numbers, and
 * the models derived from other models. A change enters at a source model, passes through the
 * derived ones as a notification, and is checked by reading the derived model again or by counting
 * calls in an Observer. Observers are stack objects registered by address, so each test takes them
 * off the model before they go out of scope. Further cases pass null sources, which some models
 * accept with fixed results and others reject with an assertion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "uif/cuifactionselectvalue.h"
#include "uif/cuifactionselectvaluefrommodel.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiffallbacktextpresentationmodel.h"
#include "uif/cuifincrementedvaluemodel.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifmultipleselectedpresentationmodel.h"
#include "uif/cuifmultipliedvaluemodel.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifselectedvaluemodel.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifvaluedefaultmodel.h"
#include "uif/cuifvaluestatemodel.h"
#include "uif/cuifvaluetoenabledmodel.h"
#include "uif/cuifvaluevisiblemodel.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Counts notifications and can run a step inside one.
class Observer : public CUIFModelCB {
public:
    // The count goes up before the callback runs, so a callback that reads it sees the current
    // notification included.
    void modelChanged() override {
        ++count;
        if (onChange) onChange();
    }
    int count = 0;
    std::function<void()> onChange;
};

TEST(ModelTest, ObserversAreNotifiedOnceEachInOrderAndAddedOnesInTheSameWalk) {
    Held model(new CUIFDefaultPresentationModel);
    model->notifyObservers();  // nothing registered: nothing happens
    std::vector<int> order;
    Observer first, second, late;
    first.onChange = [&] {
        order.push_back(1);
        // Adds an observer while the model is walking its observers, so the walk must cope with a
        // list that grows under it. The new one is called last in the same walk, giving 1, 2, 3.
        model->addObserver(&late);
    };
    second.onChange = [&] { order.push_back(2); };
    late.onChange = [&] { order.push_back(3); };
    model->addObserver(&first);
    // Registering twice has no further effect: the first observer is called once, and the second
    // removal below finds nothing to remove.
    model->addObserver(&first);
    model->addObserver(&second);
    model->notifyObservers();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(first.count, 1);
    model->removeObserver(&first);
    model->removeObserver(&first);
    model->removeObserver(&second);
    model->removeObserver(&late);
    EXPECT_EQ(model->observerCount(), 0u);
}

TEST(ModelTest, DefaultPresentationFlagsNotifyOnlyWhenChanged) {
    Held model(new CUIFDefaultPresentationModel);
    EXPECT_FALSE(model->isSelected());
    EXPECT_TRUE(model->isEnabled());
    EXPECT_FALSE(model->isActive());
    EXPECT_TRUE(model->isVisible());
    Observer observer;
    model->addObserver(&observer);
    // Both flags are true from the start, so setting them again is no change and must stay silent.
    // The four setters that follow each change a flag and give one notification each.
    model->setEnabled(true);
    model->setVisible(true);
    EXPECT_EQ(observer.count, 0);
    model->setSelected(true);
    model->setActive(true);
    model->setEnabled(false);
    model->setVisible(false);
    EXPECT_EQ(observer.count, 4);
    model->removeObserver(&observer);
}

TEST(ModelTest, SimpleTextsCopiedOrReferred) {
    Held copied(new CUIFSimpleTextProvider("", true));
    EXPECT_EQ(copied->text(), nullptr);
    const char* empty = "";
    Held referred(new CUIFSimpleTextProvider(empty, false));
    // Comparing the char pointers with EXPECT_EQ checks the address, not the characters: a text
    // that is referred to comes back as the very same pointer, so the caller must keep it alive.
    EXPECT_EQ(referred->text(), empty);
    char buffer[] = "abc";
    Held copy(new CUIFSimpleTextProvider(buffer, true));
    // Changing the buffer after construction shows that the provider holds characters of its own.
    buffer[0] = 'x';
    EXPECT_STREQ(copy->text(), "abc");
    Held model(new CUIFSimpleTextPresentationModel("Caption", true));
    EXPECT_STREQ(model->textProvider()->text(), "Caption");
}

// The value is rounded to a multiple of the step before it is formatted: 2.34 at a step of 0.1 is
// 23.4 steps, rounded to 23, and shown as 2.3; 2.36 is 23.6 steps and becomes 2.4.
TEST(ModelTest, NumericTextRoundsHalfAwayFromZeroAndIsCurrentForObservers) {
    Held value(new CUIFDefaultValueModel(2.34f));
    Held mm(new CUIFNumericTextPresentationModel(value.get(), "%.1f mm", 0.1f));
    EXPECT_STREQ(mm->textProvider()->text(), "2.3 mm");
    std::string seen;
    Observer observer;
    // The text is read inside the notification, so the model must have its new text ready before
    // it tells its observers; otherwise an observer would draw the previous number.
    observer.onChange = [&] { seen = mm->textProvider()->text(); };
    mm->addObserver(&observer);
    value->setValue(2.36f);
    EXPECT_EQ(seen, "2.4 mm");
    value->setValue(-2.36f);
    EXPECT_EQ(seen, "-2.4 mm");
    mm->removeObserver(&observer);

    Held kb(new CUIFNumericTextPresentationModel(value.get(), "%.0f KB", 1.0f));
    value->setValue(3.5f);
    EXPECT_STREQ(kb->textProvider()->text(), "4 KB");
    value->setValue(-3.5f);
    EXPECT_STREQ(kb->textProvider()->text(), "-4 KB");
    // Values no integer holds saturate instead of overflowing.
    value->setValue(NAN);
    EXPECT_STREQ(kb->textProvider()->text(), "0 KB");
    value->setValue(1e30f);
    // The largest int32_t, 2147483647, has no exact float; the nearest one is 2147483648, and that
    // is what gets printed.
    EXPECT_STREQ(kb->textProvider()->text(), "2147483648 KB");
    // The flags are the value model's.
    value->setEnabled(false);
    EXPECT_FALSE(kb->isEnabled());
}

TEST(ModelTest, AFallbackTextStandsInWhileItsModelShowsNoTextAndFollowsItsOtherFlagsAndChanges) {
    // A model whose text is set from outside, as a parameter's adapter takes its value.
    struct Shown : CUIFDefaultPresentationModel {
        IUIFTextProvider* textProvider() override { return text; }
        IUIFTextProvider* text = nullptr;
    };
    Held shown(new Shown);
    Held model(new CUIFFallbackTextPresentationModel(shown.get(), "Not recorded"));
    EXPECT_STREQ(model->textProvider()->text(), "Not recorded");
    Held empty(new CUIFSimpleTextProvider("", false));
    Held version(new CUIFSimpleTextProvider("V01.02.03", false));
    Observer observer;
    model->addObserver(&observer);
    // The typed null pointer gives all three pairs the same type, which the braced list needs. It
    // stands for a model that has no text provider at all.
    for (const auto& [text, expected] : {std::pair{empty.get(), "Not recorded"}, std::pair{version.get(), "V01.02.03"},
                                         std::pair{static_cast<CUIFSimpleTextProvider*>(nullptr), "Not recorded"}}) {
        shown->text = text;
        // Assigning the member tells nobody, so the notification is sent by hand. The fallback
        // model passes each one on, which makes three in total.
        shown->notifyObservers();
        EXPECT_STREQ(model->textProvider()->text(), expected);
    }
    EXPECT_EQ(observer.count, 3);
    model->removeObserver(&observer);
    // A hidden model shows no text of its own; the fixed text is shown.
    shown->text = version.get();
    // The text is still set at this point, so it is the hidden state alone that brings back the
    // fixed text. The fallback model itself remains visible, while enabled and selected are taken
    // over from the source.
    shown->setVisible(false);
    EXPECT_STREQ(model->textProvider()->text(), "Not recorded");
    EXPECT_TRUE(model->isVisible());
    shown->setEnabled(false);
    shown->setSelected(true);
    EXPECT_FALSE(model->isEnabled());
    EXPECT_TRUE(model->isSelected());
}

// A missing source counts as false for each flag, so without any source everything is off. With
// two sources one is enough: a is disabled but b is enabled, so the pair is enabled. The selected
// flag of a is not passed on.
TEST(ModelTest, MultipleSelectedAsksBothSourcesAndIsNeverSelected) {
    Held none(new CUIFMultipleSelectedPresentationModel(nullptr, nullptr));
    EXPECT_FALSE(none->isEnabled());
    EXPECT_FALSE(none->isActive());
    EXPECT_FALSE(none->isVisible());
    Held a(new CUIFDefaultPresentationModel);
    Held b(new CUIFDefaultPresentationModel);
    a->setEnabled(false);
    a->setSelected(true);
    Held one(new CUIFMultipleSelectedPresentationModel(a.get(), nullptr));
    EXPECT_FALSE(one->isEnabled());
    EXPECT_FALSE(one->isSelected());
    Held both(new CUIFMultipleSelectedPresentationModel(a.get(), b.get()));
    EXPECT_TRUE(both->isEnabled());
    Observer observer;
    both->addObserver(&observer);
    b->setActive(true);
    EXPECT_EQ(observer.count, 1);
    EXPECT_TRUE(both->isActive());
    both->removeObserver(&observer);
}

TEST(ValueModelTest, DefaultValueModelStoresUnchangedAndNotifiesOnChange) {
    Held model(new CUIFDefaultValueModel);
    EXPECT_EQ(model->value(), 0);
    EXPECT_EQ(model->defaultValue(), 0);
    EXPECT_EQ(model->minimum(), 0);
    EXPECT_EQ(model->maximum(), 1.0f);
    EXPECT_TRUE(model->isEnabled());
    EXPECT_TRUE(model->isVisible());
    EXPECT_FALSE(model->isActive());
    Observer observer;
    model->addObserver(&observer);
    model->setValue(0.5f);
    // The active flag follows the value: off at 0, on at 0.5.
    EXPECT_TRUE(model->isActive());
    EXPECT_EQ(observer.count, 1);
    model->setValue(0.5f);
    EXPECT_EQ(observer.count, 1);
    model->setValue(7.0f);  // beyond the maximum: kept as it is
    EXPECT_EQ(model->value(), 7.0f);
    model->setValue(NAN);
    // NaN compares unequal even to itself, so the test for a change succeeds each time. The four
    // notifications come from 0.5, 7 and the two NaNs; the repeated 0.5 adds none.
    model->setValue(NAN);  // a NaN always counts as a change
    EXPECT_EQ(observer.count, 4);
    // The numeric value provider reports the current value at every call.
    IUIFNumericValueProvider* number = model->numericValueProvider();
    model->setValue(3.0f);
    EXPECT_EQ(number->value(), 3.0f);
    model->setValue(4.0f);
    EXPECT_EQ(number->value(), 4.0f);
    EXPECT_EQ(model->numericValueProvider(), number);
    model->removeObserver(&observer);
}

TEST(ValueModelTest, DerivedModelsComputeFromTheirSourcesAndForwardChanges) {
    Held source(new CUIFDefaultValueModel(3.0f));
    source->setMaximum(10.0f);
    // A negative factor swaps the bounds: the range 0 to 10 times -2 becomes -20 to 0, with the
    // minimum still the smaller one.
    Held negated(new CUIFMultipliedValueModel(source.get(), -2.0f));
    EXPECT_EQ(negated->minimum(), -20.0f);
    EXPECT_EQ(negated->maximum(), 0.0f);
    Held zero(new CUIFMultipliedValueModel(source.get(), 0.0f));
    EXPECT_EQ(zero->minimum(), 0.0f);
    EXPECT_EQ(zero->maximum(), 0.0f);

    Held factor(new CUIFDefaultValueModel(4.0f));
    Held product(new CUIFMultipliedValueModel(source.get(), factor.get()));
    EXPECT_EQ(product->value(), 12.0f);
    Observer observer;
    product->addObserver(&observer);
    // Each of the two sources triggers one notification: the product goes from 12 to 2 * 4 = 8,
    // then to 2 * 5 = 10.
    source->setValue(2.0f);
    factor->setValue(5.0f);
    EXPECT_EQ(observer.count, 2);
    EXPECT_EQ(product->value(), 10.0f);
    product->removeObserver(&observer);

    // A missing source counts as 0, so the value is just the increment, 0 + 1. The bounds stay 0
    // without the increment, and the model is visible but disabled.
    Held lonely(new CUIFIncrementedValueModel(static_cast<CUIFValueModel*>(nullptr), 1.0f));
    EXPECT_EQ(lonely->value(), 1.0f);
    EXPECT_EQ(lonely->minimum(), 0.0f);
    EXPECT_EQ(lonely->maximum(), 0.0f);
    EXPECT_TRUE(lonely->isVisible());
    EXPECT_FALSE(lonely->isEnabled());
    Held sum(new CUIFIncrementedValueModel(source.get(), factor.get()));
    EXPECT_EQ(sum->value(), 7.0f);

    Held cards(new CUIFDefaultValueModel);
    cards->setMaximum(4.0f);
    // The value of this model is the maximum of its source, so it moves from 4 to 6 when the
    // source's range grows, without any value being set.
    Held last(new CUIFMaxValueModel(cards.get(), 0.0f));
    EXPECT_EQ(last->value(), 4.0f);
    cards->setMaximum(6.0f);
    EXPECT_EQ(last->value(), 6.0f);
    // Here a missing source gives 0 although 1 is passed, unlike the incremented model above, and
    // the model is hidden.
    Held missing(new CUIFMaxValueModel(nullptr, 1.0f));
    EXPECT_EQ(missing->value(), 0.0f);
    EXPECT_FALSE(missing->isVisible());

    source->setDefaultValue(1.0f);
    // Built on the default value of the source, not its current value: 1 + 0.5 = 1.5.
    Held byDefault(new CUIFValueDefaultModel(source.get(), 0.5f));
    EXPECT_EQ(byDefault->value(), 1.5f);
}

TEST(ValueModelTest, FlagModels) {
    Held flags(new CUIFDefaultPresentationModel);
    flags->setActive(true);
    // With false as the second argument the value follows the active flag: the source is not
    // selected at any time here, yet the value is 1 while it is active.
    Held selected(new CUIFSelectedValueModel(flags.get(), false));
    EXPECT_EQ(selected->value(), 1.0f);
    Observer observer;
    selected->addObserver(&observer);
    flags->setActive(false);
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(selected->value(), 0.0f);
    selected->removeObserver(&observer);

    Held visible(new CUIFValueVisibleModel(flags.get()));
    EXPECT_EQ(visible->value(), 1.0f);
    flags->setVisible(false);
    EXPECT_EQ(visible->value(), 0.0f);
    // The hidden state of the source is reported as a value, 0, and is not taken over as the
    // model's own visibility.
    EXPECT_TRUE(visible->isVisible());

    Held value(new CUIFDefaultValueModel);
    // Enabled as long as the value differs from the reference 0: off at the initial 0, on at 2.
    Held enabled(new CUIFValueToEnabledModel(value.get(), CUIFValueToEnabledModel::kEnabledWhenDifferent, 0.0f));
    EXPECT_FALSE(enabled->isEnabled());
    value->setValue(2.0f);
    EXPECT_TRUE(enabled->isEnabled());
    Held noSource(new CUIFValueToEnabledModel(nullptr, 0, 0.0f));
    EXPECT_FALSE(noSource->isEnabled());
    EXPECT_FALSE(noSource->isVisible());

    // Combines two sources: the number comes from the first, the visibility from the second, which
    // has been hidden since the step above. Setting the value writes through to the first source.
    Held state(new CUIFValueStateModel(value.get(), flags.get()));
    EXPECT_EQ(state->value(), 2.0f);
    EXPECT_FALSE(state->isVisible());  // from the state source
    state->setValue(5.0f);
    EXPECT_EQ(value->value(), 5.0f);
}

// The statements run in a child process that ends at the assertion, so the objects created here
// need no release in the test itself.
TEST(ValueModelDeathTest, RequiredSourcesAndKnownComparisons) {
    EXPECT_DEATH(new CUIFValueVisibleModel(nullptr), "Assertion failed");
    EXPECT_DEATH(new CUIFNumericTextPresentationModel(nullptr, "%.0f", 1.0f), "Assertion failed");
    EXPECT_DEATH(new CUIFFallbackTextPresentationModel(nullptr, "none"), "Assertion failed");
    EXPECT_DEATH(
        {
            auto* value = new CUIFDefaultValueModel;
            auto* model = new CUIFValueToEnabledModel(value, 2, 0.0f);
            model->isEnabled();
        },
        "Assertion failed");
}

TEST(ValueModelTest, SelectActions) {
    Held target(new CUIFDefaultValueModel);
    Held source(new CUIFDefaultValueModel(0.75f));
    Held select(new CUIFActionSelectValue(target.get(), 3.0f));
    select->perform(nullptr);
    // The target's maximum is still the default 1, yet 3 arrives unchanged, because the value
    // model does not clamp.
    EXPECT_EQ(target->value(), 3.0f);
    Held copy(new CUIFActionSelectValueFromModel(target.get(), source.get()));
    copy->perform(nullptr);
    EXPECT_EQ(target->value(), 0.75f);
    Held noSource(new CUIFActionSelectValueFromModel(target.get(), nullptr));
    // Without a source the action does nothing, so the target keeps the 0.75 copied before and is
    // not reset to 0.
    noSource->perform(nullptr);
    EXPECT_EQ(target->value(), 0.75f);
}

}  // namespace uif_tests
