#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>
#include <string>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegconstants.h"
#include "peg/pegrecords.h"
#include "sewscreenfixture.h"
#include "shownnames.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "uickelto2/cuisubappsewing.h"
#include "uickelto2/cuiwinsewing.h"
#include "uickelto2/uikelto2sewtables.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"

namespace uickelto2_tests {

namespace {

// The sewing screen of a running sewing sub-application, its pictures drawn by the generator.
class SewMenu : public SewScreen {
protected:
    void SetUp() override {
        SewScreen::SetUp();
        ASSERT_TRUE(showSewing());
        settle();
    }
    UIF::CUIFWidget* widget(const char* name) {
        UIF::CUIFWidget* w = window()->widgetNamed(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // A click on the named widget, as its button performs it, on the UI thread.
    void click(const char* name) { click(widget(name)); }
    void click(UIF::CUIFWidget* w) {
        threads_.runOn(ui_, [w] { w->performClickActions(); });
        threads_.drain();
        settle();
    }
    // A key of the number search's digit pad: a digit, "back", "field" or "confirm", found at its
    // place on the pad.
    UIF::CUIFWidget* padKey(const std::string& key) {
        static const std::map<std::string, std::pair<int32_t, int32_t>> places = {
            {"back", {140, 0}}, {"1", {0, 61}},    {"2", {70, 61}},        {"3", {140, 61}}, {"4", {0, 121}},
            {"5", {70, 121}},   {"6", {140, 121}}, {"7", {0, 181}},        {"8", {70, 181}}, {"9", {140, 181}},
            {"0", {70, 241}},   {"field", {0, 0}}, {"confirm", {140, 241}}};
        const auto [x, y] = places.at(key);
        UIF::CUIFWidget* pad = widget("menuNumberPad");
        for (peg::PegThing* t = pad->firstChild(); t != nullptr; t = t->nextSibling())
            if (t->realRect().left - pad->realRect().left == x && t->realRect().top - pad->realRect().top == y)
                return dynamic_cast<UIF::CUIFWidget*>(t);
        ADD_FAILURE() << "no key " << key;
        return nullptr;
    }
    // The kit settled, the slides run to their end and the invalid area drawn.
    void settle() {
        kit_.settle();
        kit_.ticks(12);
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    // A show or hide message to the named widget, as its deck sends one when it changes card.
    void send(const char* name, uint16_t type) {
        UIF::CUIFWidget* w = widget(name);
        threads_.runOn(ui_, [w, type] {
            peg::PegMessage m;
            m.type = type;
            w->message(m);
        });
        threads_.drain();
    }
    // The machine's parameter with a value, as its owner publishes it.
    void publish(int32_t id, float value) {
        threads_.runOn(ui_, [id, value] {
            testsupport::publishParameter(static_cast<uint16_t>(id), new PARI::CVariant(value), nullptr, nullptr,
                                          new PARI::CVariant(value));
        });
        threads_.drain();
    }
    struct Knob {
        size_t depth;
        UICUtil::CUIManualIncrementEncoder::CActionItem* top;
        bool operator==(const Knob&) const = default;
    };
    Knob knob(UICUtil::CUIManualIncrementEncoder* encoder) {
        Knob k{};
        threads_.runOn(ui_, [&] { k = {encoder->stackSize(), encoder->top()}; });
        threads_.drain();
        return k;
    }
    std::string typed() {
        std::string text;
        threads_.runOn(ui_, [&] { text = window()->control()->patternNumberTextModel()->text(); });
        threads_.drain();
        return text;
    }
};

}  // namespace

TEST_F(SewMenu, TheNumberSearchTypesDigitsTakesTheLastBackAndStartsEmptyEachTime) {
    struct Step {
        const char* key;
        const char* text;  // the typed number after the key
    };
    const Step steps[] = {{"1", "1"},    {"0", "10"}, {"7", "107"}, {"back", "10"}, {"5", "105"},
                          {"field", ""}, {"9", "9"},  {"back", ""}, {"back", ""}};
    for (const Step& s : steps) {
        click(padKey(s.key));
        EXPECT_EQ(typed(), s.text) << s.key;
    }
    // Shown again, the field is empty whatever was typed before.
    click(padKey("4"));
    ASSERT_EQ(typed(), "4");
    UIF::CUIFWidget* field = padKey("field");
    threads_.runOn(ui_, [field] {
        peg::PegMessage show;
        show.type = peg::kMsgShow;
        field->message(show);
    });
    threads_.drain();
    EXPECT_EQ(typed(), "");
}

// The number search names what it asks for: the heading of the help page of the tile that opens
// it, shown with its pad.
TEST_F(SewMenu, TheNumberSearchShowsItsNameWithItsPad) {
    const std::string name = helpHeading("w0234");
    ASSERT_FALSE(name.empty());
    auto shown = [&] {
        std::vector<std::string> texts;
        threads_.runOn(ui_, [&] { collectShownTexts(window()->rootWidget(), texts); });
        threads_.drain();
        return std::count(texts.begin(), texts.end(), name);
    };
    EXPECT_EQ(shown(), 0);
    threads_.runOn(ui_, [this] { window()->control()->patternSelectionTypeModel()->setValue(4); });
    threads_.drain();
    settle();
    ASSERT_TRUE(widget("menuNumberPad")->isVisible());
    EXPECT_EQ(shown(), 1);
}

TEST_F(SewMenu, ConfirmingANumberNoFolderHoldsShowsQuestionMarks) {
    for (const char* key : {"9", "9", "9", "confirm"}) click(padKey(key));
    EXPECT_EQ(typed(), "???");
}

// The left panel binds both knobs while it is shown; the combination's width and length buttons,
// shown while all patterns are selected, bind theirs on top and give the left panel's back.
TEST_F(SewMenu, TheCombinationButtonsBindTheKnobsOverTheLeftPanelsBindingsWhileShown) {
    UICUtil::CUIManualIncrementEncoder* width = app_->encoder1();
    UICUtil::CUIManualIncrementEncoder* length = app_->encoder2();
    ASSERT_NE(width, nullptr);
    ASSERT_NE(length, nullptr);
    for (int32_t id : {215, 554, 552}) publish(id, 1.0f);  // the buttons' states and values
    const Knob bareWidth = knob(width);
    const Knob bareLength = knob(length);
    send("leftPanel", peg::kMsgShow);
    const Knob panelWidth = knob(width);
    const Knob panelLength = knob(length);
    EXPECT_EQ(panelWidth.depth, bareWidth.depth + 1);
    EXPECT_EQ(panelLength.depth, bareLength.depth + 1);
    struct Case {
        const char* button;
        UICUtil::CUIManualIncrementEncoder* bound;
        UICUtil::CUIManualIncrementEncoder* other;
    };
    for (const Case& c : {Case{"combiWidthButton", width, length}, Case{"combiLengthButton", length, width}}) {
        const Knob before = knob(c.bound);
        const Knob untouched = knob(c.other);
        send(c.button, peg::kMsgShow);
        const Knob shown = knob(c.bound);
        EXPECT_EQ(shown.depth, before.depth + 1) << c.button;
        EXPECT_NE(shown.top, before.top) << c.button;
        EXPECT_TRUE(knob(c.other) == untouched) << c.button;
        send(c.button, peg::kMsgHide);
        EXPECT_TRUE(knob(c.bound) == before) << c.button;  // the left panel's binding again
    }
    send("leftPanel", peg::kMsgHide);
    EXPECT_TRUE(knob(width) == bareWidth);
    EXPECT_TRUE(knob(length) == bareLength);
}

// Dragging a pattern sideways out of the combination's column deletes it: items 0 to 4 of the
// column carry the gesture, the half-shown item 5 does not.
TEST(SewTree, OnlyTheFirstFivePatternItemsOfTheCombinationColumnDeleteOnASidewaysRelease) {
    int32_t list = -1;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i)
        if (std::string(UICKelto2::kSewNodes[i].name) == "combiColumnList") list = i;
    ASSERT_GE(list, 0);
    std::vector<bool> deletes;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i) {
        const UICKelto2::TableNode& n = UICKelto2::kSewNodes[i];
        if (n.parent != list) continue;
        bool gesture = false;
        for (uint16_t a = n.firstAction; a < n.firstAction + n.actionCount; ++a)
            gesture = gesture || (UICKelto2::kSewActions[a].verb == UICKelto2::TableVerb::kGestureDelete &&
                                  UICKelto2::kSewActions[a].trigger == UICKelto2::TableTrigger::kRelease);
        deletes.push_back(gesture);
    }
    EXPECT_EQ(deletes, (std::vector<bool>{true, true, true, true, true, false}));
}

// Every panel drawn by a balance view shows the current pattern, on the balance page and on the
// modify screen's balance card alike.
TEST(SewTree, EveryBalanceViewPanelShowsTheSelectedPattern) {
    int32_t panels = 0;
    for (uint16_t i = 0; i < UICKelto2::kSewNodeCount; ++i) {
        const UICKelto2::TableNode& n = UICKelto2::kSewNodes[i];
        const UICKelto2::TableNodeSetting* given = UICKelto2::settingOf(n, UICKelto2::TableField::kStyle);
        const std::string style = given != nullptr && given->text != nullptr ? given->text : "";
        if (style != "BalanceView" && style != "BalanceViewSideWay") continue;
        ++panels;
        EXPECT_EQ(n.model, UICKelto2::TableModel::kSelectedPattern) << style << " at node " << i;
    }
    EXPECT_EQ(panels, 4);
}

}  // namespace uickelto2_tests
