/*
 * Drives the text model directly, without a UI thread: text is set, typed and erased, and a
 * recorder registered as callback notes what the model reports and in which order. Parameters are
 * tested both ways, shown as text and then built back from edited text. Models constructed with 1
 * instead of 0 calculate, and these are made inside their own test. The models are counted, so
 * each is retained right after creation and released at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/servicetable.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace uicutil_tests {

using UICUtil::CUIModelText;

// What the callbacks were told, one line each.
class Recorder : public CUIModelText::ITextCB {
public:
    void onTextChanged(const CUIModelText::ParameterPtr& p) override { log.push_back("changed" + describe(p)); }
    void onTextCleared() override { log.push_back("cleared"); }
    void onTextAccepted(const CUIModelText::ParameterPtr& p) override { log.push_back("accepted" + describe(p)); }
    // std::to_string writes six decimals, which is why the expected lines read "value 5.000000".
    void onValueChanged(float v) override { log.push_back("value " + std::to_string(v)); }
    void onValueAccepted(float v) override { log.push_back("value accepted " + std::to_string(v)); }
    // A line without the suffix therefore also shows that no parameter was bound when the callback
    // ran.
    static std::string describe(const CUIModelText::ParameterPtr& p) { return p.isNull() ? "" : " with parameter"; }
    std::vector<std::string> log;
};

// Finds a real parameter id whose registered type matches a value, so the tests need no fixed ids.
// Id 44 is passed over because the model treats it as a picture rather than text. 0xFFFF means
// that no id matched.
uint16_t firstIdOfType(uint32_t type) {
    for (uint16_t id = 0; id < PARI::CParamInfo::PARAM_ID_LIMIT; ++id)
        if (PARI::CParamInfo::exists(id) && PARI::CParamInfo::getType(id) == type && id != 44) return id;
    return 0xFFFF;
}

class ModelText : public ::testing::Test {
protected:
    ModelText() { model_->retain(); }
    ~ModelText() override {
        // The recorder is destroyed with the fixture, so it is taken off the model first. Tests
        // that never added it, or have already removed it, come through here too.
        model_->removeCallback(&recorder_);
        model_->release();
    }
    std::string text() const { return model_->text(); }
    CUIModelText::ParameterPtr parameter(PARI::CVariant* value) {
        const uint16_t id = firstIdOfType(value->getType());
        return CUIModelText::ParameterPtr(new PARI::CParameter(id, value));
    }

    CUIModelText* model_ = new CUIModelText(0);
    Recorder recorder_;
};

TEST_F(ModelText, BackSpaceTakesANumericReferenceAsOneCharacter) {
    // A reference must be complete to go as a whole: "&#", digits, ";". Even "&#;" without digits
    // counts. "a#12;" lacks the "&" and "x&12;" the "#", so each loses only its last character.
    const std::vector<std::pair<const char*, const char*>> cases{{"12&#1046;", "12"}, {"12;", "12"},     {"&#;", ""},
                                                                 {"a#12;", "a#12"},   {"x&12;", "x&12"}, {"ab", "a"}};
    for (const auto& [before, after] : cases) {
        model_->setText(before);
        model_->backSpace();
        EXPECT_EQ(text(), after) << before;
    }
}

TEST_F(ModelText, CallbacksHearOfChangesAndClearing) {
    model_->addCallback(&recorder_);
    // Adding the same callback twice registers it once, as the single lines in the log show.
    model_->addCallback(&recorder_);
    // Nothing is there to erase, so nothing is reported.
    model_->backSpace();
    EXPECT_TRUE(recorder_.log.empty());
    model_->addText("5");
    model_->backSpace();
    // Typing reports the change and then the number. Erasing the last character reports "cleared"
    // in place of a value.
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"changed", "value 5.000000", "changed", "cleared"}));

    model_->setText("42");
    // The next input first empties the text, which is reported as a change and a clearing, and
    // then adds the "7". The flag works once and resets itself.
    model_->setReplaceOnInput();
    recorder_.log.clear();
    model_->addText("7");
    EXPECT_EQ(text(), "7");
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"changed", "cleared", "changed", "value 7.000000"}));
    EXPECT_FALSE(model_->replaceOnInput());

    recorder_.log.clear();
    model_->finish();
    EXPECT_EQ(recorder_.log, (std::vector<std::string>{"accepted", "value accepted 7.000000"}));
    model_->removeCallback(&recorder_);
    model_->addText("1");
    EXPECT_EQ(recorder_.log.size(), 2u);
}

TEST_F(ModelText, LongTextsAreCut) {
    model_->setText(std::string(400, 'a').c_str());
    // setText() keeps at most 349 characters, while addText() may fill the text up to 350. From
    // 348 characters only "bc" of "bcdef" still fits, and the "g" after it is dropped.
    EXPECT_EQ(text().size(), 349u);
    model_->setText(std::string(348, 'a').c_str());
    model_->addText("bcdef");
    EXPECT_EQ(text(), std::string(348, 'a') + "bc");
    model_->addText("g");
    EXPECT_EQ(text().size(), 350u);
    model_->setText(nullptr);
    EXPECT_EQ(text(), "");
}

TEST_F(ModelText, ABoundParameterIsShownAndBuiltBackFromTheText) {
    model_->setParameter(parameter(new PARI::CVariant(2.5F)));
    // Floats are shown with two decimals.
    EXPECT_EQ(text(), "2.50");
    model_->setParameter(parameter(new PARI::CVariant(true)));
    EXPECT_EQ(text(), "true");
    model_->setParameter(parameter(new PARI::CVariant(int32_t{-12})));
    EXPECT_EQ(text(), "-12");

    struct Case {
        PARI::CVariant* bound;
        const char* text;
        std::string built;
    };
    // The bound type decides how the text is read. Integers are truncated toward zero, so "-0.5"
    // gives 0. A bool is true for any number but zero, and "abc" counts as zero. A float stops at
    // the first character that does not fit, and a string is taken whole.
    const std::vector<Case> cases{
        {new PARI::CVariant(int32_t{0}), "3.9", "3"},    {new PARI::CVariant(int32_t{0}), "-0.5", "0"},
        {new PARI::CVariant(false), "0.1", "true"},      {new PARI::CVariant(true), "abc", "false"},
        {new PARI::CVariant(1.0F), "1.25x", "1.250000"}, {new PARI::CVariant(std::string("s")), "12 ab", "12 ab"},
    };
    for (const Case& c : cases) {
        model_->setParameter(parameter(c.bound));
        const uint16_t id = model_->createParameterFromText()->getId();
        // clear() and addText() keep the binding, whereas setText() would drop it and leave
        // nothing to build from.
        model_->clear();
        model_->addText(c.text);
        const CUIModelText::ParameterPtr built = model_->createParameterFromText();
        ASSERT_FALSE(built.isNull()) << c.text;
        EXPECT_EQ(built->getId(), id);
        // The rebuilt value is in the DEFAULT slot, so it is read from there.
        const PARI::CVariant* value = built->getValue(PARI::CParameter::DEFAULT, false);
        std::string shown;
        if (value->isBool()) shown = value->asBool() ? "true" : "false";
        if (value->isLong()) shown = std::to_string(value->asLong());
        if (value->isFloat()) shown = std::to_string(value->asFloat());
        if (value->isString()) shown = value->asString();
        EXPECT_EQ(shown, c.built) << c.text;
    }
    model_->setText("5");  // drops the binding
    EXPECT_TRUE(model_->createParameterFromText().isNull());
}

TEST_F(ModelText, AThumbnailParameterGivesItsPicture) {
    model_->setParameter(parameter(new PARI::CVariant(std::string("picture"))));
    // An ordinary string parameter is text and has no picture. Id 44 is the reverse: its string
    // names the picture, and the text stays empty.
    EXPECT_EQ(model_->bitmap(), nullptr);
    model_->setParameter(
        CUIModelText::ParameterPtr(new PARI::CParameter(44, new PARI::CVariant(std::string("thumb")))));
    EXPECT_EQ(text(), "");
    auto* loadable = dynamic_cast<UIF::CUIFLoadableBitmapProvider*>(model_->bitmap());
    ASSERT_NE(loadable, nullptr);
    EXPECT_EQ(loadable->name(), "thumb");
    // The mask leaves out the top byte, so only the white colour itself is compared.
    EXPECT_EQ(loadable->transparentColor() & 0xFFFFFF, 0xFFFFFFu);
    // Asking again returns the same provider rather than a new one.
    EXPECT_EQ(model_->bitmap(), loadable);
}

TEST(ModelTextCalculator, Operations) {
    struct Case {
        std::vector<std::pair<const char*, int32_t>> steps;  // typed text, then the operation
        const char* shown;
    };
    // The codes are 5 add, 4 subtract, 3 multiply, 2 divide, 0 result and 1 clear. Steps run from
    // left to right: 2 times 4 plus 1 is 9. Dividing by zero shows "0", quotients are cut to four
    // decimals, and clearing drops the pending 6 times 7.
    const std::vector<Case> cases{
        {{{"5", 5}, {"3", 0}}, "8"}, {{{"8", 2}, {"0", 0}}, "0"},   {{{"1", 2}, {"3", 0}}, "0.3333"},
        {{{"6", 3}, {"7", 1}}, "0"}, {{{"6", 4}, {"10", 0}}, "-4"}, {{{"2", 3}, {"4", 5}, {"1", 0}}, "9"},
    };
    for (const Case& c : cases) {
        auto* model = new CUIModelText(1);
        model->retain();
        EXPECT_STREQ(model->text(), "0");
        for (const auto& [typed, code] : c.steps) {
            model->addText(typed);
            model->calculate(code);
        }
        EXPECT_STREQ(model->text(), c.shown);
        // The result stays on show until the next input, which replaces it instead of adding
        // digits to it.
        EXPECT_TRUE(model->replaceOnInput());
        model->release();
    }
    auto* plain = new CUIModelText(0);
    plain->retain();
    plain->addText("4");
    // A model constructed with 0 does not calculate, so the typed text is left alone.
    plain->calculate(5);
    EXPECT_STREQ(plain->text(), "4");
    plain->release();
}

}  // namespace uicutil_tests
