#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dqplooks.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/pariregistration.h"
#include "peg/pegconstants.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegthing.h"
#include "pictures.h"
#include "programfonts.h"
#include "shellfixture.h"
#include "shownnames.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappdqp.h"
#include "uickelto2/cuiwindqp.h"
#include "uickelto2/uikelto2dqplook.h"
#include "uicsew/cuicsewstitchview.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolor.h"
#include "uif/cuifpanel.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluebutton.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"

namespace uickelto2_tests {

namespace {

using PARI::CParameter;
using PARI::CVariant;

const std::string kDqpReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

int32_t idOf(const char* name) { return PARI::CParamInfo::getId(name); }

const char* bitmapNameOf(UIF::IUIFBitmapProvider* provider) {
    for (uint16_t i = 0; i < UICKelto2::kDqpBitmapCount; ++i)
        if (provider == UIF::getStreamedBitmap(UICKelto2::kDqpBitmapNames[i])) return UICKelto2::kDqpBitmapNames[i];
    return "";
}

}  // namespace

// The getters and looks on plain widgets.
class DqpLooks : public ::testing::Test {
protected:
    UIF::CUIFActionButton* button() {
        auto* b = new UIF::CUIFActionButton(0, 0, 70, 80, 0, 0);
        made_.push_back(b);
        return b;
    }
    void TearDown() override {
        for (peg::PegThing* w : made_) delete w;
    }
    std::vector<peg::PegThing*> made_;
};

TEST_F(DqpLooks, AGetterAnswersTheSharedProviderAndSetsWhiteAgainOnEveryCall) {
    UIF::CUIFStreamedBitmapProvider* mode = UICKelto2::dqpBitmap("BUTTONSAAMODESWITCHDQPNORMAL");
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode, UIF::getStreamedBitmap("BUTTONSAAMODESWITCHDQPNORMAL"));
    mode->setTransparentColor(10, 20, 30);
    EXPECT_EQ(UICKelto2::dqpBitmap("BUTTONSAAMODESWITCHDQPNORMAL"), mode);
    EXPECT_EQ(mode->transparentColor() & 0xFFFFFFu, 0xFFFFFFu);
    // The two opaque names leave whatever their shared provider holds.
    for (const char* opaque : {"PANELIDIALOGNORMAL", "PANELMAINMENUTUTORIALLIGHTNORMAL"}) {
        UIF::CUIFStreamedBitmapProvider* p = UIF::getStreamedBitmap(opaque);
        p->setTransparentColor(1, 2, 3);
        EXPECT_EQ(UICKelto2::dqpBitmap(opaque), p) << opaque;
        EXPECT_EQ(p->transparentColor() & 0xFFFFFFu, 0x010203u) << opaque;
    }
    EXPECT_EQ(UICKelto2::dqpBitmap(-1), nullptr);
    EXPECT_EQ(UICKelto2::dqpBitmap("NOSUCHBITMAP"), nullptr);
    EXPECT_EQ(UICKelto2::kDqpBitmapCount, 151);
    EXPECT_EQ(UICKelto2::kDqpLookCount, 153);
}

TEST_F(DqpLooks, ThePatternButtonsDisabledAspectCopiesTheNormalOneAsItStoodThen) {
    UIF::CUIFActionButton* b = button();
    UICKelto2::aspectPatternRegularButton(b);
    UIF::CUIFVisualAspect* disabled = b->findVisualAspect(1);
    ASSERT_NE(disabled, nullptr);
    UIF::CUIFTextDescriptor* caption = disabled->captionIfAny();
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->color().packed(), UIF::CUIFColor(30, 30, 30, 0).packed());
    EXPECT_EQ(caption->font(), UIF::getFont(2));
    EXPECT_EQ(caption->alignment().horizontal(), 2);
    EXPECT_EQ(caption->alignment().xOffset(), 6);
    EXPECT_EQ(caption->alignment().vertical(), 0);
    EXPECT_EQ(caption->alignment().yOffset(), 4);
    // The model icon greyed, the bitmap set again and drawn normally.
    ASSERT_NE(disabled->iconIfAny(), nullptr);
    EXPECT_EQ(disabled->iconIfAny()->provider(), nullptr);
    EXPECT_EQ(disabled->iconIfAny()->alignment().yOffset(), 23);
    EXPECT_EQ(disabled->iconIfAny()->style(), 2);
    EXPECT_STREQ(bitmapNameOf(disabled->bitmap()->provider()), "BUTTONPATTERNREGULARDISABLED");
    EXPECT_EQ(disabled->bitmap()->style(), 0);
    EXPECT_STREQ(bitmapNameOf(b->findVisualAspect(3)->bitmap()->provider()), "BUTTONPATTERNREGULARSEL");
    EXPECT_STREQ(bitmapNameOf(b->findVisualAspect(6)->bitmap()->provider()), "BUTTONPATTERNREGULARPRESSED");
    EXPECT_EQ(b->findVisualAspect(6)->frameKind(), 1);

    // A look of the normal state alone leaves the disabled aspect to the first disabled drawing.
    UIF::CUIFActionButton* handle = button();
    UICKelto2::aspectSliderHandle(handle);
    EXPECT_EQ(handle->findVisualAspect(1), nullptr);
    EXPECT_FALSE(handle->visualAspect(1)->fillColor().isSet());
    EXPECT_EQ(handle->visualAspect(1)->bitmap()->style(), 2);
    // Applied twice, a look leaves the same aspects.
    UICKelto2::aspectPatternRegularButton(b);
    EXPECT_EQ(b->findVisualAspect(1), disabled);
    EXPECT_STREQ(bitmapNameOf(disabled->bitmap()->provider()), "BUTTONPATTERNREGULARDISABLED");
}

TEST_F(DqpLooks, TheLiteralTextsAndTheThreadTypeFillAreStoredAsTheTablesSay) {
    struct Case {
        void (*look)(UIF::CUIFWidget*);
        const char* text;
    };
    const Case cases[] = {
        {UICKelto2::aspectStitchPlate9mm, "9mm"},
        {UICKelto2::aspectStitchPlate5mm, "5mm"},
        {UICKelto2::aspectStitchPlate0mm, "0mm"},
        {UICKelto2::aspectStitchPlatePunch, "Punch"},
        {UICKelto2::aspectStitchPlateCut, "Cut"},
        {UICKelto2::aspectDebugBox, "Debug"},
        {UICKelto2::aspectSetupOffsetField, "Setup Offset:"},
        {UICKelto2::aspectServiceOffsetField, "Service Offset:"},
        {UICKelto2::aspectTqxTTensionField, "TQXTTension:"},
        {UICKelto2::aspectSpecialThreadTypeTitle, "Special Thread Type"},
        {UICKelto2::aspectThreadTypeNormal, "Normal"},
        {UICKelto2::aspectThreadTypeMetallic, "Metallic"},
        {UICKelto2::aspectThreadType2, "Type 2"},
        {UICKelto2::aspectThreadType3, "Type 3"},
        {UICKelto2::aspectThreadType4, "Type 4"},
    };
    for (const Case& c : cases) {
        UIF::CUIFActionButton* b = button();
        c.look(b);
        UIF::CUIFTextDescriptor* text = b->findVisualAspect(0)->textIfAny();
        ASSERT_NE(text, nullptr) << c.text;
        EXPECT_STREQ(text->textProvider()->text(), c.text);
        EXPECT_TRUE(text->color().isSet()) << c.text;
    }
    UIF::CUIFActionButton* metallic = button();
    UICKelto2::aspectThreadTypeMetallic(metallic);
    UIF::CUIFVisualAspect* active = metallic->findVisualAspect(2);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->frameKind(), 6);
    EXPECT_EQ(active->fillColor().packed() & 0xFFFFFFu, 0xA0F0F5u);  // (128, 255, 255) as stored
    EXPECT_EQ(active->textIfAny()->textProvider(), metallic->findVisualAspect(0)->textIfAny()->textProvider());
    EXPECT_EQ(metallic->findVisualAspect(0)->frameKind(), 4);
}

// An owner of the parameters the tests change: it takes each change request into its TEMP
// layer, clamped, and announces it.
class ParameterOwner : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
public:
    ParameterOwner() { setSynchronous(true); }
    void own(const char* name, CVariant* value, CVariant* minimum = nullptr, CVariant* maximum = nullptr) {
        const int32_t id = idOf(name);
        auto* p = new CParameter(static_cast<uint16_t>(id), value, minimum, maximum);
        params_[id] = MMU::CRcPtrConst<CParameter>(p);
        subscribe(id);
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(params_[id]);
    }
    void set(const char* name, CVariant* value) {
        const int32_t id = idOf(name);
        CParameter* p = params_.at(id)->clone();
        p->setTempValue(value);
        params_[id] = MMU::CRcPtrConst<CParameter>(p);
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(params_[id]);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const int32_t id = message.getParameter()->getId();
        requests.emplace_back(id, message.getParameter()->getValue(CParameter::TEMP, true)->asFloat());
        CParameter* p = params_.at(id)->clone();
        float v = requests.back().second;
        if (const CVariant* max = p->getMaxValue()) v = std::min(v, max->asFloat());
        if (const CVariant* min = p->getMinValue()) v = std::max(v, min->asFloat());
        if (p->getType() == 1)
            p->setTempBool(v != 0.0f);
        else if (p->getType() == 2)
            p->setTempLong(static_cast<int32_t>(v));
        else
            p->setTempFloat(v);
        params_[id] = MMU::CRcPtrConst<CParameter>(p);
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(params_[id]);
    }
    std::vector<std::pair<int32_t, float>> requests;

private:
    std::map<int32_t, MMU::CRcPtrConst<CParameter>> params_;
};

// Run mode 6 on the kit, with the UI's pictures.
class DqpScreen : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures({TQX_UI_TABLES_DIR "/dqppictures.csv"});
        onUi([this] { owner_ = new ParameterOwner(); });
    }
    void TearDown() override {
        onUi([this] { delete owner_; });
        ShellFixture::TearDown();
    }
    void onUi(testsupport::FunctionRef fn) {
        ShellFixture::onUi(fn);
        flush();
    }
    UICKelto2::CUIWinDQP* window() { return app_->dqpApp()->mainWindow(); }
    UIF::CUIFWidget* named(const char* name) { return window()->widgetNamed(name); }
    UIF::CUIFCardDeck* deck(const char* name) { return dynamic_cast<UIF::CUIFCardDeck*>(named(name)); }
    UIF::CUIFWidget* shownCard(const char* name) {
        UIF::CUIFCardDeck* d = deck(name);
        return d != nullptr && d->currentCard() != nullptr ? d->currentCard()->widget() : nullptr;
    }
    // Run mode 6 entered and its screen shown, as the run mode change ends, with the parameters
    // its sewing view and thread tension show.
    bool enterDqp(int32_t subMode) {
        if (!enter(6, subMode)) return false;
        onUi([this, subMode] { app_->dqpApp()->showMainWindow(6, subMode); });
        if (owned_) return true;
        owned_ = true;
        own("SEW_MODE_IS_COMBINATION", new CVariant(false), new CVariant(false), new CVariant(true));
        own("SEW_SHOW_LENGTH_TYPE", new CVariant(int32_t{0}), new CVariant(int32_t{0}), new CVariant(int32_t{2}));
        own("SEW_THREAD_TENSION", new CVariant(0.5f), new CVariant(0.0f), new CVariant(1.0f));
        own("SEW_THREAD_TENSION_OFFSET", new CVariant(0.0f), new CVariant(-0.5f), new CVariant(0.5f));
        own("DQP_SHOTMODE_IS_ENABLED", new CVariant(false), new CVariant(false), new CVariant(true));
        own("DQP_NEEDLE_STOP_POSITION_IS_UP", new CVariant(false), new CVariant(false), new CVariant(true));
        own("DQP_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE", new CVariant(int32_t{0}), new CVariant(int32_t{0}),
            new CVariant(int32_t{2}));
        return true;
    }
    void flush() {
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    void own(const char* name, CVariant* value, CVariant* minimum = nullptr, CVariant* maximum = nullptr) {
        onUi([&] { owner_->own(name, value, minimum, maximum); });
    }
    void set(const char* name, CVariant* value) {
        onUi([&] { owner_->set(name, value); });
    }
    // Pressed in its middle; a picture inside it passes the press on.
    void click(UIF::CUIFWidget* widget) {
        ASSERT_NE(widget, nullptr);
        const peg::PegRectangle r = widget->realRect();
        onUi([&] { kit_.click((r.left + r.right) / 2, (r.top + r.bottom) / 2); });
    }
    // The thread-tension overlay opened from the sewing view, its offset page opened, the overlay
    // closed: each with its slides run.
    void openTension() {
        click(named("tensionButton"));
        onUi([&] { kit_.ticks(30); });
    }
    void openOffsetPage() {
        click(named("offsetButton"));
        onUi([&] { kit_.ticks(10); });
    }
    void closeOverlay() {
        onUi([&] { kit_.click(762, 34); });
        onUi([&] { kit_.ticks(30); });
    }
    // The parameter that a turn of the knob changes now, or 0.
    int32_t turn(UICUtil::CUIManualIncrementEncoder* knob) {
        const size_t before = owner_->requests.size();
        onUi([&] {
            if (knob->top() != nullptr) knob->top()->increment(1.0f);
        });
        return owner_->requests.size() > before ? owner_->requests.back().first : 0;
    }

    testsupport::UiKit kit_;
    ParameterOwner* owner_ = nullptr;
    bool owned_ = false;
};

TEST_F(DqpScreen, RunMode6BuildsTheTreeWithContainersMarkedAndEveryDeckSizedToItsCards) {
    ASSERT_TRUE(enterDqp(5));
    UICKelto2::CUIWinDQP* dqp = window();
    ASSERT_NE(dqp, nullptr);
    ASSERT_NE(dqp->rootWidget(), nullptr);
    EXPECT_EQ(dqp->rootWidget()->parent(), &kit_.manager());
    for (uint16_t i = 0; i < UICKelto2::kDqpNodeCount; ++i) {
        const bool parent = i + 1 < UICKelto2::kDqpNodeCount && UICKelto2::kDqpNodes[i + 1].parent == i;
        UIF::CUIFWidget* w = dqp->widgetNamed(UICKelto2::kDqpNodes[i].name);
        if (*UICKelto2::kDqpNodes[i].name == '\0' || w == nullptr) continue;
        EXPECT_EQ((w->status() & 0x8000) != 0, parent) << UICKelto2::kDqpNodes[i].name;
    }
    struct Deck {
        const char* name;
        size_t cards;
    };
    // The decks on models of their own are sized to their cards.
    for (const Deck& d : {Deck{"mainDeck", 6}, Deck{"sideDeck", 3}, Deck{"tensionPages", 2}, Deck{"needlePages", 2},
                          Deck{"hourglassDeck", 2}, Deck{"bobbinBlinkDeck", 2}}) {
        UIF::CUIFCardDeck* found = deck(d.name);
        ASSERT_NE(found, nullptr) << d.name;
        EXPECT_EQ(found->cards().size(), d.cards) << d.name;
        EXPECT_EQ(found->model()->maximum(), found->model()->minimum() + static_cast<float>(d.cards - 1)) << d.name;
    }
    for (const Deck& d : {Deck{"appDeck", 2}, Deck{"tutorialDeck", 2}, Deck{"lengthControlDeck", 7},
                          Deck{"tensionLevelDeck", 10}, Deck{"modeSwitchDeck", 2}, Deck{"plateDeck", 5}}) {
        ASSERT_NE(deck(d.name), nullptr) << d.name;
        EXPECT_EQ(deck(d.name)->cards().size(), d.cards) << d.name;
    }
    EXPECT_EQ(shownCard("mainDeck"), named("sewingCard"));
    EXPECT_EQ(shownCard("sideDeck"), named("patternPage")->parent());
    EXPECT_STREQ(named("stitchViewPanel")->styleName(), "SingleView");
    EXPECT_EQ(named("centrePanel")->parent(), named("sewingCard"));
    // The shared view shows the combination's current pattern.
    const UICSew::CUICSewStitchView* view = UICSew::CUICSewStitchView::find("SingleView");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mode, 5);
    EXPECT_EQ(view->highlightMode, 2);
    EXPECT_EQ(view->patternRepetitions, 10);
    EXPECT_EQ(view->centerOffsetY, 76);
    EXPECT_EQ(view->mapping.screenWidth(), 54);
    EXPECT_EQ(view->mapping.modelWidth(), 9000);
}

TEST_F(DqpScreen, ASecondBuildOnlyAsksForARedrawAndAReleaseGivesTheTreeUpOnce) {
    ASSERT_TRUE(enterDqp(5));
    UICKelto2::CUIWinDQP* dqp = window();
    UIF::CUIFWidget* first = dqp->rootWidget();
    ASSERT_NE(first, nullptr);
    size_t queued = 0;
    int32_t redraws = 0;
    onUi([&] {
        peg::PegMessageQueue* queue = peg::getPegMessageQueue();
        queued = queue->size();
        dqp->createWidgets(&kit_.manager());
        ASSERT_EQ(queue->size(), queued + 1);
        // The new message is the last one: a redraw for the presentation manager.
        std::vector<peg::PegMessage> all;
        while (!queue->isEmpty()) {
            peg::PegMessage m;
            queue->pop(m);
            all.push_back(m);
        }
        for (const peg::PegMessage& m : all) {
            if (m.type == peg::kMsgDraw && m.target == peg::getPresentationManager()) ++redraws;
            queue->push(m);
        }
    });
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(dqp->rootWidget(), first);
    onUi([&] {
        dqp->releaseWidgets();
        dqp->releaseWidgets();
    });
    EXPECT_EQ(dqp->rootWidget(), nullptr);
    EXPECT_EQ(dqp->widgetNamed("mainDeck"), nullptr);
    EXPECT_EQ(kit_.manager().firstChild() == first, false);
}

TEST_F(DqpScreen, LeavingAndEnteringRunMode6AgainBuildsAFreshTreeOnCard0) {
    ASSERT_TRUE(enterDqp(5));
    UIF::CUIFWidget* first = window()->rootWidget();
    openTension();
    EXPECT_EQ(shownCard("mainDeck"), named("tensionCard"));
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    ASSERT_TRUE(enterDqp(5));
    ASSERT_NE(window()->rootWidget(), nullptr);
    EXPECT_NE(window()->rootWidget(), first);
    EXPECT_EQ(shownCard("mainDeck"), named("sewingCard"));
}

TEST_F(DqpScreen, TheDecksShowTheirCardsByIndexByValueOrByShare) {
    ASSERT_TRUE(enterDqp(5));
    // By value, else the last card: 4 is no card's value.
    own("SEW_LENGTH_CONTROL_MODE", new CVariant(int32_t{0}), new CVariant(int32_t{0}), new CVariant(int32_t{300}));
    const std::pair<int32_t, int32_t> byValue[] = {{1, 0}, {5, 1}, {3, 2}, {2, 3}, {6, 4}, {7, 5}, {200, 6}, {4, 6}};
    for (const auto& [value, card] : byValue) {
        set("SEW_LENGTH_CONTROL_MODE", new CVariant(value));
        EXPECT_EQ(shownCard("lengthControlDeck"),
                  deck("lengthControlDeck")->cards()[static_cast<size_t>(card)]->widget())
            << value;
    }
    EXPECT_EQ(shownCard("lengthControlDeck"), named("lengthCard200"));
    // By share of the range: the tension's deviation from its default in ten cards.
    const std::pair<float, int32_t> byShare[] = {{0.5f, 5}, {0.0f, 0}, {1.0f, 9}};
    for (const auto& [value, card] : byShare) {
        set("SEW_THREAD_TENSION", new CVariant(value));
        EXPECT_EQ(shownCard("tensionLevelDeck"), deck("tensionLevelDeck")->cards()[static_cast<size_t>(card)]->widget())
            << value;
    }
}

// The switch's lower name tells the mode that is on, not the one the switch offers; its upper
// name stays the switch's own.
TEST_F(DqpScreen, TheModeSwitchOffersTheOtherSubModeAndNamesTheModeOn) {
    const auto namesOnTheSwitch = [&]() {
        std::vector<std::string> names;
        onUi([&] { collectShownTexts(shownCard("modeSwitchDeck"), names); });
        std::sort(names.begin(), names.end());
        return names;
    };
    ASSERT_TRUE(enterDqp(5));
    EXPECT_EQ(shownCard("modeSwitchDeck"), named("toRegulated")->parent());
    EXPECT_EQ(namesOnTheSwitch(), (std::vector<std::string>{"Free-hand sewing", "Regulator mode"}));
    ASSERT_TRUE(enterDqp(6));
    EXPECT_EQ(shownCard("modeSwitchDeck"), named("toFreeHand")->parent());
    EXPECT_EQ(namesOnTheSwitch(), (std::vector<std::string>{"Regulated sewing", "Regulator mode"}));
}

// Each key of the toggle bar is named beside it, level with its middle and clear of it, with its
// help: plain words in one dark ink, on no face or frame of their own or of a panel under them,
// so that no name reads as a key. Which half of sewing without a start is in force shows only on
// that half's key, by its pressed picture, and its name looks as the other's. In free-hand sewing,
// where both halves are greyed, they keep their names.
TEST_F(DqpScreen, EachToggleKeyIsNamedBesideItAndOnlyTheKeyOfTheHalfInForceShowsPressed) {
    struct Key {
        const char* key;
        const char* name;
        const char* word;
        std::optional<bool> pressedWhile;  // the shot mode under which the key shows pressed
    };
    const Key keys[] = {{"soundToggle", "soundName", "Sound", std::nullopt},
                        {"shotModeUpper", "shotModeOn", "Without a start", true},
                        {"shotModeLower", "shotModeOff", "With a start", false}};
    for (const int32_t subMode : {5, 6}) {
        ASSERT_TRUE(enterDqp(subMode));
        for (const bool enabled : {false, true, false}) {
            set("DQP_SHOTMODE_IS_ENABLED", new CVariant(enabled));
            for (const Key& k : keys) {
                std::vector<std::string> words;
                std::string face, nameHelp, keyHelp;
                peg::PegRectangle key{}, name{};
                uint32_t ink = 0;
                std::vector<std::string> faces;  // where the name or a panel under it has a face
                onUi([&] {
                    collectShownTexts(named(k.name), words);
                    UIF::CUIFWidget* keyWidget = named(k.key);
                    UIF::CUIFVisualAspect* look = keyWidget->currentAspect();
                    UIF::CUIFBitmapDescriptor* picture = look->bitmapIfAny() ? look->bitmapIfAny() : look->iconIfAny();
                    face = picture ? bitmapNameOf(picture->provider()) : "";
                    key = keyWidget->realRect();
                    name = named(k.name)->realRect();
                    const char* help = named(k.name)->helpId();
                    nameHelp = help ? help : "";
                    help = keyWidget->helpId();
                    keyHelp = help ? help : "";
                    UIF::CUIFVisualAspect* nameLook = named(k.name)->currentAspect();
                    ASSERT_NE(nameLook->text(), nullptr) << k.name;
                    ink = nameLook->text()->color().packed() & 0xFFFFFF;
                    const peg::PegThing* viewPanel = keyWidget->parent()->parent();
                    for (peg::PegThing* t = named(k.name); t && t != viewPanel; t = t->parent()) {
                        auto* w = dynamic_cast<UIF::CUIFWidget*>(t);
                        UIF::CUIFVisualAspect* a = w ? w->currentAspect() : nullptr;
                        if (a && (a->fillColor().isSet() || a->frameColor().isSet() || a->frameKind() > 1))
                            faces.push_back(std::to_string(w->realRect().left) + "," +
                                            std::to_string(w->realRect().top));
                    }
                });
                EXPECT_EQ(words, std::vector<std::string>{k.word}) << k.name << " in sub-mode " << subMode;
                EXPECT_TRUE(name.right + 5 < key.left && name.top >= key.top && name.bottom <= key.bottom)
                    << k.name << " stands level with " << k.key << ", clear of it";
                EXPECT_LE(std::abs((name.top + name.bottom) - (key.top + key.bottom)), 4)
                    << k.name << " stands level with the middle of " << k.key;
                EXPECT_FALSE(keyHelp.empty()) << k.key;
                EXPECT_EQ(nameHelp, keyHelp) << k.name << " opens the help of " << k.key;
                EXPECT_EQ(ink, 0x1E2A3Au) << k.name << " while on is " << enabled;
                EXPECT_TRUE(faces.empty()) << k.name << " stands on a face: " << faces.front();
                if (subMode == 6 && k.pressedWhile) {
                    const bool pressed = face.size() > 7 && face.compare(face.size() - 7, 7, "PRESSED") == 0;
                    EXPECT_EQ(pressed, *k.pressedWhile == enabled)
                        << k.key << " shows " << face << " while on is " << enabled;
                }
            }
        }
    }
}

TEST_F(DqpScreen, ToggleButtonsWrapTheirParameterAndTheDebugBoxNeedsTheDebugWelcomeText) {
    ASSERT_TRUE(enterDqp(5));
    click(named("needleStopButton"));
    click(named("needleStopButton"));
    click(named("shotModeUpper"));
    ASSERT_EQ(owner_->requests.size(), 3u);
    const int32_t needleStop = idOf("DQP_NEEDLE_STOP_POSITION_IS_UP");
    EXPECT_EQ(owner_->requests[0], std::make_pair(needleStop, 1.0f));
    EXPECT_EQ(owner_->requests[1], std::make_pair(needleStop, 0.0f));
    EXPECT_EQ(owner_->requests[2], std::make_pair(idOf("DQP_SHOTMODE_IS_ENABLED"), 1.0f));
    // The debug box only while the welcome text is the debug one.
    own("TQX_WELCOME_TEXT", new CVariant("Hello"));
    EXPECT_FALSE(named("debugBox")->isVisible());
    set("TQX_WELCOME_TEXT", new CVariant("DEBUG"));
    EXPECT_TRUE(named("debugBox")->isVisible());
    set("TQX_WELCOME_TEXT", new CVariant("KALPO"));
    EXPECT_FALSE(named("debugBox")->isVisible());
}

// The sound toggle steps the beep between its two types, 1 (it sounds; the shipped limits) and 0
// (silent), and shows which: the speaker, crossed out once a tap has switched it off.
TEST_F(DqpScreen, TheSoundToggleShowsTheSpeakerCrossedOutWhileTheBeepIsOff) {
    ASSERT_TRUE(enterDqp(6));
    own("DQP_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE", new CVariant(int32_t{1}), new CVariant(int32_t{0}),
        new CVariant(int32_t{1}));
    UIF::CUIFWidget* toggle = named("soundToggle");
    ASSERT_NE(toggle, nullptr);
    const peg::PegRectangle at = toggle->realRect();
    const auto crop = [&] {
        std::vector<uint32_t> out;
        onUi([&] {
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
            for (int32_t y = at.top; y <= at.bottom; ++y)
                out.insert(out.end(), kit_.screen().scanLines()[y] + at.left,
                           kit_.screen().scanLines()[y] + at.right + 1);
        });
        return out;
    };
    const std::vector<uint32_t> on = crop();
    EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, "dqp-sound-on", kit_.screen(), at));
    click(toggle);
    const int32_t beep = idOf("DQP_AUDIO_FABRIC_MOVED_TOO_FAST_BEEP_TYPE");
    ASSERT_FALSE(owner_->requests.empty());
    EXPECT_EQ(owner_->requests.back(), std::make_pair(beep, 0.0f));
    EXPECT_NE(crop(), on);
    EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, "dqp-sound-off", kit_.screen(), at));
    click(toggle);
    EXPECT_EQ(owner_->requests.back(), std::make_pair(beep, 1.0f));
    EXPECT_EQ(crop(), on);
}

TEST_F(DqpScreen, TheTensionEditorStopsAtItsMaximumAndItsDialResetsTheDefault) {
    ASSERT_TRUE(enterDqp(5));
    set("SEW_THREAD_TENSION", new CVariant(1.0f));
    openTension();
    ASSERT_EQ(shownCard("mainDeck"), named("tensionCard"));
    EXPECT_FALSE(named("tensionPlus")->isEnabled());
    EXPECT_TRUE(named("tensionMinus")->isEnabled());
    const int32_t tension = idOf("SEW_THREAD_TENSION");
    click(named("tensionMinus"));
    ASSERT_EQ(owner_->requests.size(), 1u);
    EXPECT_EQ(owner_->requests[0].first, tension);
    EXPECT_NEAR(owner_->requests[0].second, 0.975f, 1e-5f);
    EXPECT_TRUE(named("tensionPlus")->isEnabled());
    click(named("tensionDial"));
    ASSERT_EQ(owner_->requests.size(), 2u);
    EXPECT_NEAR(owner_->requests[1].second, 0.5f, 1e-5f);
}

TEST_F(DqpScreen, ThePlateDeckAndThePunchBanderolesFollowThePlatesAndThePunchTool) {
    ASSERT_TRUE(enterDqp(5));
    own("TQX_STITCH_PLATE_AVAILABLE_NAMES",
        new CVariant(std::vector<std::string>{"9mm", "5mm", "0mm", "punch", "cut"}));
    own("TQX_STITCH_PLATE_NAME", new CVariant("punch"));
    UIF::CUIFWidget* shown = shownCard("plateDeck");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown, deck("plateDeck")->cards()[3]->widget());
    EXPECT_STREQ(shown->findVisualAspect(0)->textIfAny()->textProvider()->text(), "Punch");
}

}  // namespace uickelto2_tests

namespace uickelto2_tests {

// The reviewed screens are drawn in the program's fonts, whose small type (the edge bar's names,
// the needle stop's name) takes the room the program gives it.
class DqpScreenInProgramFonts : public DqpScreen {
private:
    ProgramFonts fonts_;
};

TEST_F(DqpScreenInProgramFonts, TheFreeHandScreenTheRegulatedOneAndTheTensionOverlayLookAsReviewed) {
    ASSERT_TRUE(enterDqp(5));
    onUi([&] { kit_.ticks(15); });  // the side panel slides in
    EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, "dqp-freehand", kit_.screen(), {0, 0, 799, 479}));
    ASSERT_TRUE(enterDqp(6));
    EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, "dqp-regulated", kit_.screen(), {0, 0, 799, 479}));
    openTension();
    EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, "dqp-tension", kit_.screen(), {0, 0, 799, 479}));
}

// The stitch length readouts write their value beside their picture, each on the dark plate that
// lies under the readout (the light sewing view would leave a white value unread), and a press
// on the value, where the plate lies under the key, opens the stitch length page.
TEST_F(DqpScreenInProgramFonts, TheStitchLengthReadoutsShowTheirValueOnTheirPlateAndAPressOnItOpensTheLengthPage) {
    struct Case {
        int32_t type;
        const char* reference;
        peg::PegPoint value;
    };
    const Case cases[] = {{1, "dqp-stitch-length-readout", {130, 125}},
                          {2, "dqp-stitch-length-readout-short", {133, 204}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        ASSERT_TRUE(enterDqp(6));
        set("SEW_SHOW_LENGTH_TYPE", new CVariant(c.type));
        onUi([&] { flush(); });
        EXPECT_TRUE(testsupport::matchesReference(kDqpReferences, c.reference, kit_.screen(), {70, 77, 172, 259}));
        onUi([&] { kit_.click(c.value.x, c.value.y); });
        onUi([&] { kit_.ticks(30); });
        EXPECT_EQ(shownCard("sideDeck"), deck("sideDeck")->cards()[2]->widget());
    }
}

// The cards that open beside the status bar cover it from x 70 on: the raised feed dog's yellow
// alert under its key ends more than a letter's width short of that edge, so that it never reads
// as running under the card, on the sewing card and on a card alike.
TEST_F(DqpScreenInProgramFonts, TheRaisedFeedDogsAlertEndsClearOfTheCardsThatOpenBesideTheBar) {
    ASSERT_TRUE(enterDqp(6));
    own("TQX_FEED_DOG_IS_UP", new CVariant(true));
    const auto lastAlertColumn = [&] {
        int32_t last = -1;
        onUi([&] {
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
            for (int32_t y = 337; y <= 403; ++y)
                for (int32_t x = 0; x < 80; ++x)
                    if ((kit_.screen().scanLines()[y][x] & 0xFFFFFFu) == 0xFFFF00u) last = std::max(last, x);
        });
        return last;
    };
    const int32_t onSewingCard = lastAlertColumn();
    EXPECT_GE(onSewingCard, 20) << "the alert shows";
    EXPECT_LE(onSewingCard, 70 - 8);
    openTension();
    ASSERT_EQ(shownCard("mainDeck"), named("tensionCard"));
    EXPECT_EQ(lastAlertColumn(), onSewingCard);
}

}  // namespace uickelto2_tests

namespace uickelto2_tests {

namespace {

// The bitmap of the banderole a banderole deck shows; "none" when it shows nothing (an empty card
// leaves its deck without a card).
const char* bannerOf(UIF::CUIFCardDeck* banderole) {
    if (banderole == nullptr || banderole->currentCard() == nullptr) return "none";
    auto* punch = dynamic_cast<UIF::CUIFCardDeck*>(banderole->currentCard()->widget()->firstChild());
    if (punch == nullptr || punch->currentCard() == nullptr) return "none";
    UIF::CUIFVisualAspect* normal = punch->currentCard()->widget()->findVisualAspect(0);
    UIF::CUIFBitmapDescriptor* bitmap = normal != nullptr ? normal->bitmapIfAny() : nullptr;
    return bitmap != nullptr ? bitmapNameOf(bitmap->provider()) : "";
}

}  // namespace

TEST_F(DqpScreen, ThePunchToolMovesTheBanderolesFromTheStandardToThePunchNeedle) {
    ASSERT_TRUE(enterDqp(5));
    std::vector<std::string> needles;
    for (int32_t i = 0; i < 14; ++i) needles.push_back(i == 12 ? "PUNCH" : "N" + std::to_string(i));
    own("TQX_NEEDLE_AVAILABLE_NAMES", new CVariant(needles));
    own("TQX_NEEDLE_NAME", new CVariant("N3"));
    click(named("needleButton"));
    onUi([&] { kit_.ticks(30); });
    ASSERT_EQ(shownCard("mainDeck"), named("needleCard"));
    const auto banner = [&](const char* item) {
        return std::string(bannerOf(dynamic_cast<UIF::CUIFCardDeck*>(named(item)->firstChild())));
    };
    struct Case {
        const char* needle;
        const char* standard;  // what item 0 shows ("none": an empty card, nothing)
        const char* punch;     // what item 12 shows
    };
    const Case cases[] = {
        {"N3", "ICONBANDEROLERIGHTRECOMMENDATIONALTERNATE", "none"},
        {"N0", "ICONBANDEROLERIGHTCONFIRM", "none"},
        {"PUNCH", "none", "ICONBANDEROLERIGHTCONFIRM"},
    };
    for (const Case& c : cases) {
        set("TQX_NEEDLE_NAME", new CVariant(c.needle));
        EXPECT_EQ(banner("needleItem0"), c.standard) << c.needle;
        EXPECT_EQ(banner("needleItem12"), c.punch) << c.needle;
    }
}

TEST_F(DqpScreen, TheOffsetButtonShowsOnlyWithAnOffsetAndTheOverlayOpensOnPage0Again) {
    ASSERT_TRUE(enterDqp(5));
    openTension();
    ASSERT_EQ(shownCard("mainDeck"), named("tensionCard"));
    EXPECT_EQ(shownCard("offsetDeck"), nullptr);  // its empty card
    set("SEW_THREAD_TENSION_OFFSET", new CVariant(0.1f));
    EXPECT_EQ(shownCard("offsetDeck"), named("offsetButton")->parent());
    openOffsetPage();
    EXPECT_EQ(shownCard("tensionPages"), named("offsetPage"));
    // Closed on page 1 and opened again: page 0.
    closeOverlay();
    EXPECT_EQ(shownCard("mainDeck"), named("sewingCard"));
    openTension();
    EXPECT_EQ(shownCard("tensionPages"), deck("tensionPages")->cards()[0]->widget());
}

TEST_F(DqpScreen, Category6LeavesThePatternSelectionEmptyAndAnyOtherShowsIt) {
    ASSERT_TRUE(enterDqp(5));
    UIF::CUIFCardDeck* category = deck("categoryDeck");
    ASSERT_NE(category, nullptr);
    onUi([&] { category->model()->setValue(6); });
    EXPECT_EQ(shownCard("categoryDeck"), nullptr);  // its empty card
    onUi([&] { category->model()->setValue(2); });
    EXPECT_EQ(shownCard("categoryDeck"), named("selectionPanel"));
}

// The thread-tension button holds its tension-level deck: a press on the level, at the point the
// screen shows it, opens the overlay as a press beside it does.
TEST_F(DqpScreen, APressOnTheTensionLevelInsideItsButtonOpensTheTensionOverlay) {
    ASSERT_TRUE(enterDqp(5));
    UIF::CUIFWidget* level = shownCard("tensionLevelDeck");
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(level->realRect().contains(peg::PegPoint{38, 40}));
    onUi([&] { kit_.click(38, 40); });
    onUi([&] { kit_.ticks(30); });
    EXPECT_EQ(shownCard("mainDeck"), named("tensionCard"));
}

// Each shown page binds the knobs on top of what lay below and gives them back when it hides: the
// sewing view's stitch width and length, the tension page's tension, the offset page's offset.
TEST_F(DqpScreen, HidingAPageGivesTheKnobsBackToTheBindingUnderneath) {
    ASSERT_TRUE(enterDqp(5));
    own("SEW_SCALE_X", new CVariant(1.0f), new CVariant(0.1f), new CVariant(2.0f));
    own("SEW_SCALE_Y", new CVariant(1.0f), new CVariant(0.1f), new CVariant(2.0f));
    UICUtil::CUIManualIncrementEncoder* knob1 = app_->encoder1();
    UICUtil::CUIManualIncrementEncoder* knob2 = app_->encoder2();
    ASSERT_NE(knob1, nullptr);
    ASSERT_NE(knob2, nullptr);
    const size_t depth1 = knob1->stackSize();
    const size_t depth2 = knob2->stackSize();
    EXPECT_EQ(turn(knob1), idOf("SEW_SCALE_X"));
    EXPECT_EQ(turn(knob2), idOf("SEW_SCALE_Y"));

    openTension();
    ASSERT_EQ(shownCard("mainDeck"), named("tensionCard"));
    EXPECT_EQ(knob1->stackSize(), depth1);  // the sewing view's binding popped, the dial's pushed
    EXPECT_EQ(knob2->stackSize(), depth2);
    EXPECT_EQ(turn(knob1), idOf("SEW_THREAD_TENSION"));
    EXPECT_EQ(turn(knob2), idOf("SEW_THREAD_TENSION"));

    set("SEW_THREAD_TENSION_OFFSET", new CVariant(0.1f));
    openOffsetPage();
    ASSERT_EQ(shownCard("tensionPages"), named("offsetPage"));
    EXPECT_EQ(knob1->stackSize(), depth1);
    EXPECT_EQ(turn(knob1), idOf("SEW_THREAD_TENSION_OFFSET"));
    EXPECT_EQ(turn(knob2), idOf("SEW_THREAD_TENSION_OFFSET"));

    closeOverlay();  // from the offset page
    ASSERT_EQ(shownCard("mainDeck"), named("sewingCard"));
    EXPECT_EQ(knob1->stackSize(), depth1);
    EXPECT_EQ(knob2->stackSize(), depth2);
    EXPECT_EQ(turn(knob1), idOf("SEW_SCALE_X"));
    EXPECT_EQ(turn(knob2), idOf("SEW_SCALE_Y"));
}

// A receiver of the save requests the screen sends.
class Saves : public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    Saves() { setSynchronous(true); }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++count; }
    int32_t count = 0;
};

// The offset page saves the settings when it is left, by its back button or by closing the overlay,
// and only then.
TEST_F(DqpScreen, LeavingTheOffsetPageSavesTheSettingsOnce) {
    static const bool registered = [] {  // the save is made by its class name
        PARI::registerCreators();
        return true;
    }();
    (void)registered;
    ASSERT_TRUE(enterDqp(5));
    Saves* saves = nullptr;
    onUi([&] { saves = new Saves(); });
    set("SEW_THREAD_TENSION_OFFSET", new CVariant(0.1f));
    openTension();
    openOffsetPage();
    ASSERT_EQ(shownCard("tensionPages"), named("offsetPage"));
    EXPECT_EQ(saves->count, 0);
    onUi([&] { kit_.click(70 + 14 + 34, 2 + 32); });  // back to page 0
    onUi([&] { kit_.ticks(10); });
    EXPECT_EQ(shownCard("tensionPages"), deck("tensionPages")->cards()[0]->widget());
    EXPECT_EQ(saves->count, 1);

    openOffsetPage();
    ASSERT_EQ(shownCard("tensionPages"), named("offsetPage"));
    closeOverlay();
    EXPECT_EQ(shownCard("mainDeck"), named("sewingCard"));
    EXPECT_EQ(saves->count, 2);
    onUi([&] { delete saves; });
}

}  // namespace uickelto2_tests
