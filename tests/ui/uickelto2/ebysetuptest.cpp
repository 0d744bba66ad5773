// The embroidery screen's set-up cards (main-deck cards 1 to 6), the endless embroidery cards
// (work-deck cards 20 to 23) and the tutorial as the builder makes them from their rows.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <string>
#include <vector>

#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/ebyiregistration.h"
#include "ebyscreenfixture.h"
#include "programfonts.h"
#include "shownnames.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/pariregistration.h"
#include "peg/pegconstants.h"
#include "support/threadrunner.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uif/cuiffader.h"
#include "uif/cuifhtmlpanel.h"
#include "uiceby/cuicebyendlesseby.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uif/cuiflist.h"

namespace uickelto2_tests {

namespace {

// The hoop moves, the parameter changes and the save requests the cards send.
class SetupRequests : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                      public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
public:
    SetupRequests() {
        EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver::setSynchronous(true);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::setSynchronous(true);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribeAll(true);
        PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver::setSynchronous(true);
    }
    void onMsgEBYMoveToDefinedPosition(const EBYI::CMsgEBYMoveToDefinedPosition& message) override {
        positions.add(message.getPositionId());
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const PARI::CVariant* v = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        changes.add({message.getKey(), v == nullptr || v->isString() ? -1.0f : v->asFloat()});
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { saves.add(1); }
    // The values requested for parameter N.
    std::vector<float> of(int32_t id) const {
        std::vector<float> out;
        for (const auto& [key, value] : changes.values())
            if (key == id) out.push_back(value);
        return out;
    }
    msgitest::Log<int32_t> positions;
    msgitest::Log<std::pair<int32_t, float>> changes;
    msgitest::Log<int32_t> saves;
};

// A parameter with its value alone.
void announceValue(uint16_t id, PARI::CVariant* value) {
    auto* p = new PARI::CParameter(id, value, nullptr, nullptr);
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(p));
}

}  // namespace

// The totals of the tree's rows: widgets, select-card click actions (those on the
// main deck apart), list scroll and page history pairs, the cards of the work and main decks and
// the status bar's copies: 2,119 widgets, 201 select-card clicks of which 158 on the main deck
// and 43 on the decks inside cards and the screen deck, 10 scroll pairs, 3 history pairs,
// 30 work-deck cards, 7 main-deck cards and 20 status bars. One more select-card action runs
// on showing: the stitch-out deck turns back to its first card.
TEST(EbyTree, TheRowsHoldTheTotalsOfTheWholeScreen) {
    using namespace UICKelto2;
    const auto node = [](const char* name) {
        for (int32_t i = 0; i < kEbyNodeCount; ++i)
            if (std::string(kEbyNodes[i].name) == name) return i;
        return -1;
    };
    const int32_t main = node("mainDeck");
    const int32_t work = node("workDeck");
    std::map<TableVerb, int32_t> verbs;
    int32_t clicks = 0, onMain = 0, onShow = 0;
    for (int32_t i = 0; i < kEbyActionCount; ++i) {
        ++verbs[kEbyActions[i].verb];
        if (kEbyActions[i].verb != TableVerb::kSelectCard) continue;
        if (kEbyActions[i].trigger == TableTrigger::kShow) ++onShow;
        if (kEbyActions[i].trigger != TableTrigger::kClick) continue;
        ++clicks;
        if (kEbyActions[i].deck == main) ++onMain;
    }
    // A page's history buttons are its row's.
    int32_t workCards = 0, mainCards = 0, statusBars = 0, historyBack = 0, historyForward = 0;
    for (int32_t i = 0; i < kEbyNodeCount; ++i) {
        historyBack += settingWhole(kEbyNodes[i], TableField::kBack, -1) >= 0 ? 1 : 0;
        historyForward += settingWhole(kEbyNodes[i], TableField::kForward, -1) >= 0 ? 1 : 0;
        workCards += kEbyNodes[i].parent == work ? 1 : 0;
        mainCards += kEbyNodes[i].parent == main ? 1 : 0;
        const std::string name = kEbyNodes[i].name;
        statusBars += name.size() > 9 && name.compare(name.size() - 9, 9, "StatusBar") == 0 ? 1 : 0;
    }
    EXPECT_EQ(kEbyNodeCount, 2453);
    EXPECT_EQ(clicks, 201);
    EXPECT_EQ(onMain, 158);
    EXPECT_EQ(onShow, 3);
    EXPECT_EQ(verbs[TableVerb::kSelectCard], 222);
    EXPECT_EQ(verbs[TableVerb::kScrollBack], 10);
    EXPECT_EQ(verbs[TableVerb::kScrollForward], 10);
    EXPECT_EQ(historyBack, 3);
    EXPECT_EQ(historyForward, 3);
    EXPECT_EQ(workCards, 30);
    EXPECT_EQ(mainCards, 7);
    EXPECT_EQ(statusBars, 20);
}

// A device-state model is active while its catalogue holds the very name pointer it was made for.
// Every row of a device name, a source button's model, a toggle's model and an open-device
// action, points at one object; and none of them is the control's own name, which opens the
// device at start, nor a literal of equal text here, whatever the linker merges: the window
// makes its source models and actions over the control's names (EbyScreen's source test).
TEST(EbyTree, EachDeviceNameOfTheRowsIsOneObjectOfItsOwn) {
    using namespace UICKelto2;
    std::map<std::string, std::set<const char*>> names;
    for (int32_t i = 0; i < kEbyModelExprCount; ++i)
        if (kEbyModelExprs[i].model == TableModel::kDeviceState || kEbyModelExprs[i].model == TableModel::kDeviceActive)
            names[kEbyModelExprs[i].text].insert(kEbyModelExprs[i].text);
    for (int32_t i = 0; i < kEbyActionCount; ++i)
        if (kEbyActions[i].verb == TableVerb::kOpenDevice) names[kEbyActions[i].text].insert(kEbyActions[i].text);
    using Control = UICEby::CUICEbyControl;
    const std::map<std::string, std::vector<const char*>> others = {
        {"EBY_PC_CARD", {Control::kPcCard, "EBY_PC_CARD"}},
        {"EmbroideryUserDesigns", {Control::kUserDesigns, "EmbroideryUserDesigns"}},
        {"MyDesign", {Control::kMyDesign, "MyDesign"}}};
    ASSERT_EQ(names.size(), others.size());
    for (const auto& [name, pointers] : names) {
        ASSERT_EQ(others.count(name), 1u) << name;
        EXPECT_EQ(pointers.size(), 1u) << name;
        for (const char* other : others.at(name)) EXPECT_EQ(pointers.count(other), 0u) << name;
    }
}

class EbySetup : public EbyScreen {
protected:
    static void SetUpTestSuite() {
        EBYI::registerCreators();
        PARI::registerCreators();
    }
    void TearDown() override {
        onUi([this] { requests_.reset(); });
        EbyScreen::TearDown();
    }
    SetupRequests& requests() {
        if (!requests_) onUi([this] { requests_ = std::make_unique<SetupRequests>(); });
        return *requests_;
    }
    UIF::CUIFFader::CModel* mainModel() { return dynamic_cast<UIF::CUIFFader::CModel*>(deck("mainDeck")->model()); }
    // Card k of the main deck, once the right panel has slid in.
    void openSetup(int32_t card) {
        UIF::CUIFFader::CModel* main = mainModel();
        onUi([&] { main->setValue(main->minimum() + static_cast<float>(card)); });
        onUi([&] { kit_.ticks(12); });
    }
    // The set-up screens open from the main view with the tension as the machine announces it
    // (0 to 9, default 4), so its dial and steps are drawn.
    void showSetupWithTension() {
        showView(6);
        announce(131, 4.0f, 0.0f, 9.0f, 4.0f);
        announce(16, 0.0f, -4.0f, 4.0f, 0.0f);
    }
    // The screen, once its slides have ended, against its reviewed picture.
    void expectReviewed(const std::string& name) {
        onUi([&] { kit_.ticks(12); });
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uickelto2/ref", name, kit_.screen(),
                                                  {0, 0, 799, 479}))
            << name;
    }
    // The knob's stack size.
    size_t knob(int32_t which) { return (which == 1 ? app_->encoder1() : app_->encoder2())->stackSize(); }
    bool shown(const char* name) {
        UIF::CUIFWidget* w = named(name);
        return w != nullptr && w->isVisible() && w->hasStatus(peg::kStatusVisible);
    }
    // The child of the named widget at the position.
    UIF::CUIFWidget* childAt(const char* parent, int16_t x, int16_t y) {
        for (peg::PegThing* t = named(parent)->firstChild(); t != nullptr; t = t->nextSibling()) {
            auto* w = dynamic_cast<UIF::CUIFWidget*>(t);
            if (w != nullptr && w->position().x == x && w->position().y == y) return w;
        }
        return nullptr;
    }

    std::unique_ptr<SetupRequests> requests_;
};

// Rows of every set-up card, the endless cards and the tutorial, compared with the card tables.
TEST_F(EbySetup, TheSetupEndlessAndTutorialCardsHoldTheRowsOfTheirTables) {
    using W = UIF::CUIFWidget;
    expectRows({
        // The hoop.
        {"hoopCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 0},
        {"hoopPanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBARALTERNATE", nullptr, true, 0},
        {"hoopViewDeck", W::kCardDeck, 22, 66, 430, 392, "aspect_noFrame", nullptr, true, 0},
        {"hoopShaperCard", W::kPanel, 0, 0, 430, 392, "aspect_noFrame", nullptr, true, 32},
        {"hoopFillView", W::kPanel, 0, 0, 430, 392, "aspect_captionRgb0_0_0_10", nullptr, false, 8},
        {"hoopDrawerCard", W::kPanel, 0, 0, 430, 392, "aspect_noFrameNormalPressed", nullptr, true, 0},
        {"hoopClose", W::kActionButton, 656, 0, 74, 70, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"hoopList", W::kList, 539, 70, 181, 391, "aspect_noFrame", nullptr, false, 0},
        // The tool keys hold their names along their feet.
        {"hoopPosition0", W::kActionButton, 470, 70, 70, 65, "aspect_BUTTONIDIALOGSMALL_3", "w0135", true, 0},
        {"hoopPosition1", W::kActionButton, 470, 135, 70, 65, "aspect_BUTTONIDIALOGSMALL_29", "w4729", true, 0},
        {"hoopPosition3", W::kActionButton, 470, 200, 70, 65, "aspect_BUTTONIDIALOGSMALL_30", "w4728", true, 0},
        {"hoopGrid", W::kValueButton, 470, 265, 70, 65, "aspect_BUTTONIDIALOGSMALL_31", "w0449", true, 0},
        {"hoopPositionMode", W::kValueButton, 470, 330, 70, 65, "aspect_BUTTONIDIALOGSMALL_24", "w0137", true, 0},
        // The endurance test, under the crumb, for every user.
        {"hoopEnduranceTest", W::kValueButton, 27, 71, 127, 50, "aspect_textEnduranceTest", "w4657", false, 0},
        {"hoopAlerts", W::kPanel, 150, 5, 480, 40, "aspect_noFrame", "alert_mark", true, 0},
        {"hoopListCover", W::kCardDeck, 540, 63, 173, 399, "aspect_noFrame", nullptr, true, 0},
        {"hoopListCovered", W::kPanel, 0, 0, 173, 399, "aspect_plain_7", nullptr, false, 0},
        {"hoopBack", W::kActionButton, 1, 209, 79, 60, "aspect_BACK", nullptr, false, 0},
        // The thread tension.
        {"tensionPanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBAR", nullptr, true, 0},
        {"tensionOverride", W::kActionButton, 0, 0, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALNOICON_3", nullptr,
         true, 0},
        {"tensionSlider", W::kPanel, 295, 146, 140, 300, "aspect_BUTTONIDIALOGSLIDERSCALETHREADTENSION", nullptr, true,
         0},
        {"tensionDial", W::kValueButton, 296, 80, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTH", "w4744", true,
         0},
        {"tensionMinus", W::kValueButton, 225, 80, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", nullptr,
         false, 0},
        {"tensionDebug", W::kPanel, 486, 157, 244, 323, "aspect_textDebug", nullptr, true, 0},
        {"tensionThreadTypes", W::kPanel, 9, 165, 227, 151, "aspect_textSpecialThreadType", nullptr, true, 0},
        {"tensionSetupCrumb", W::kPanel, 0, 0, 65, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_21", "w0116", false, 0},
        {"tensionOffsetSlider", W::kPanel, 306, 180, 290, 140, "aspect_BUTTONIDIALOGSLIDERSCALEWIDTHNOVALUE", nullptr,
         true, 0},
        {"tensionBack", W::kActionButton, 0, 0, 80, 74, "aspect_BACK", nullptr, false, 0},
        // The needle and its reminder.
        {"needlePanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBAR_2", nullptr, true, 0},
        {"needleDeck", W::kCardDeck, 14, 0, 716, 480, "aspect_noFrame", nullptr, true, 0},
        {"needleList", W::kList, 0, 10, 605, 210, "aspect_noFrame", nullptr, true, 0},
        {"stitchPlateList", W::kList, 9, 279, 523, 100, "aspect_noFrameNormalPressed", nullptr, true, 0},
        {"needleReminderButton", W::kActionButton, 608, 75, 93, 105, "aspect_BUTTONPANELNEEDLESELECTIONNEEDLEREMINDER",
         "W5035", false, 0},
        {"needleTypeList", W::kList, 0, 5, 512, 339, "aspect_noFrame", "w4702", true, 0},
        {"needleSizeList", W::kList, 6, 7, 142, 327, "aspect_noFrame", nullptr, true, 0},
        {"reminderNextPage", W::kActionButton, 611, 342, 70, 58, "aspect_BUTTONPANELPAGINGNEXT_4", "w4724", false, 0},
        {"needleBack", W::kActionButton, 1, 75, 74, 63, "aspect_BACK_2", nullptr, false, 0},
        {"stitchPlateBack", W::kActionButton, 0, 274, 74, 63, "aspect_BACK_2", nullptr, false, 0},
        // The feed dog and the bobbin.
        {"feedDogPanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBARALTERNATE02", nullptr, true, 0},
        {"feedDogNext", W::kActionButton, 645, 320, 70, 70, "aspect_BUTTONPAGINGTUTORIALNEXT", nullptr, false, 0},
        {"feedDogPage", W::kPanel, 0, 0, 600, 425, "aspect_noFrame", nullptr, false, 0},
        {"feedDogBack", W::kActionButton, 0, 341, 79, 60, "aspect_BACK", nullptr, false, 0},
        {"bobbinPanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBARALTERNATE02_2", nullptr, true, 0},
        {"bobbinBack", W::kActionButton, 0, 409, 79, 60, "aspect_BACK", nullptr, false, 0},
        // The presser foot and its number search.
        {"footPanel", W::kPanel, 70, 0, 730, 480, "aspect_PANELSTATUSBAR_3", nullptr, true, 0},
        {"footListCard", W::kPanel, 0, 0, 720, 480, "aspect__RASTER_2", nullptr, true, 0},
        {"footFilter", W::kValueButton, 460, 11, 82, 44, "aspect_BUTTONPANELPRESSERFOOTFILTER", "w5041", false, 0},
        {"footList", W::kList, 36, 76, 654, 331, "aspect_noFrame", nullptr, true, 0},
        {"footRecommended", W::kActionButton, 41, 81, 210, 105, "aspect_BUTTONPANELPRESSERFOOTRECOMMENDED", nullptr,
         true, 0},
        {"footSearch", W::kActionButton, 565, 4, 70, 64, "aspect_BUTTONPANELSEARCH_3", "w5042", false, 0},
        {"footSearchOff", W::kActionButton, 565, 4, 70, 64, "aspect_BUTTONPANELSEARCH_4", nullptr, false, 0},
        {"footResultList", W::kList, 36, 76, 331, 331, "aspect_noFrame", nullptr, true, 0},
        {"footKeypad", W::kPanel, 0, 0, 211, 302, "aspect_noFrame", nullptr, true, 0},
        {"footEntry", W::kActionButton, 0, 0, 140, 60, "aspect_INPUTFIELDNUMBER", "w4651", false, 0},
        {"footSearchFilter", W::kValueButton, 460, 11, 82, 44, "aspect_BUTTONPANELPRESSERFOOTFILTER", nullptr, false,
         0},
        {"footBack", W::kActionButton, 0, 141, 80, 66, "aspect_BACK", nullptr, false, 0},
        // The endless embroidery.
        {"endlessSettingsCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELIDIALOGBIG_2", "t129", true, 27},
        {"endlessPreview", W::kActionButton, 222, 129, 186, 267, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"endlessFitToHoop", W::kValueButton, 570, 205, 210, 70, "aspect_BUTTONPANELFITTOHOOP", "w4625", true, 0},
        {"endlessMarker5", W::kValueButton, 410, 399, 60, 60, "aspect_BUTTONPANELMARKER", "w4656", false, 0},
        {"endlessMarker8", W::kValueButton, 160, 235, 60, 60, "aspect_BUTTONPANELMARKER_2", "w4656", false, 0},
        {"endlessMarker4", W::kValueButton, 410, 235, 60, 60, "aspect_BUTTONPANELMARKER_3", "w4656", false, 0},
        {"endlessMarker1", W::kValueButton, 160, 68, 60, 60, "aspect_BUTTONPANELMARKER_4", "w4656", false, 0},
        {"endlessRepeatsDial", W::kValueButton, 570, 65, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALNOICON",
         "w4752", true, 0},
        {"endlessDistanceText", W::kPanel, 54, 6, 80, 59, "aspect_captionRgb0_0_0_9", "w4744", false, 0},
        {"endlessClose", W::kActionButton, 734, 0, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"endlessTitle", W::kPanel, 215, 14, 280, 43, "aspect_textEndlessEmbroidery", nullptr, false, 0},
        {"endlessMarkerName", W::kPanel, 84, 250, 74, 30, "aspect_textMarker", nullptr, false, 0},
        {"endlessFitName", W::kPanel, 60, 22, 145, 26, "aspect_textFitToTheHoop", nullptr, false, 0},
        {"endlessContinueCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG", "t129",
         true, 25},
        {"continueView", W::kPanel, 268, 72, 280, 321, "aspect_captionRgb0_0_0", nullptr, true, 0},
        {"continueArrow", W::kCardDeck, 107, 149, 63, 146, "aspect_noFrame", nullptr, true, 0},
        {"continueCancel", W::kActionButton, 450, 400, 130, 60, "aspect_BUTTONPANELCANCELATIONBIG", "w0266", false, 0},
        {"endlessAlignCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG", "t129", true,
         26},
        {"alignRightView", W::kPanel, 395, 69, 311, 146, "aspect_captionRgb0_0_0_2", nullptr, false, 4},
        {"alignLinkPoints", W::kPanel, 530, 220, 181, 182, "aspect_plain_5", "w4724", true, 0},
        {"alignLinkPoint4", W::kActionButton, 0, 60, 63, 64, "aspect_BUTTONPANELMARKER_6", nullptr, false, 0},
        {"alignLinkPoint0", W::kActionButton, 60, 60, 60, 60, "aspect_textAuto", "w4724", false, 0},
        {"alignUpperDial", W::kValueButton, 390, 220, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w4744",
         true, 0},
        {"endlessDeprecatedCard", W::kPanel, 0, 0, 800, 480, "aspect_textDepricatedWirdDirektUeberSta", "w0129", false,
         18},
        // The tutorial.
        {"tutorialCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 0},
        {"tutorialHourglass", W::kPanel, 0, 0, 800, 480, "aspect_HOURGLASS_SMALL", nullptr, false, 0},
        {"tutorialPageCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUTUTORIALLIGHT", nullptr, true, 0},
        {"tutorialPage", W::kPanel, 0, 0, 655, 425, "aspect_noFrame", nullptr, false, 0},
        {"tutorialClose", W::kActionButton, 726, 0, 74, 70, "aspect_BUTTONPANELCLOSE_2", "w0266", false, 0},
    });
    // Lists with their items; the list cover lies over the hoop list, the BACK overlay over the
    // status bar's hoop button.
    for (auto [name, items] : {std::pair{"hoopList", 6},
                               {"needleList", 14},
                               {"stitchPlateList", 5},
                               {"needleTypeList", 5},
                               {"needleSizeList", 10},
                               {"footList", 16},
                               {"footResultList", 7},
                               {"tensionObservables", 1}})
        EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named(name))->itemCount(), items) << name;
    EXPECT_EQ(named("hoopPanel")->firstChild(), named("hoopListCover"));
    EXPECT_EQ(named("hoopCard")->firstChild(), named("hoopBack"));
    EXPECT_EQ(named("needleCard")->firstChild(), named("stitchPlateBack"));
    EXPECT_NE(childAt("hoopList", -7, 0), nullptr);
    EXPECT_NE(childAt("hoopList", 79, 260), nullptr);
    // The grid of link points: 7, 6, 5 along the top, 1, 2, 3 along the bottom.
    for (auto [point, x, y] :
         {std::tuple{7, 0, 0}, {6, 60, 0}, {5, 120, 0}, {8, 120, 60}, {1, 0, 120}, {2, 60, 120}, {3, 120, 120}}) {
        UIF::CUIFWidget* w = named("alignLinkPoint" + std::to_string(point));
        EXPECT_EQ(w->position().x, x) << point;
        EXPECT_EQ(w->position().y, y) << point;
    }
    // The markers around the preview: 5, 6, 7 from right to left along the bottom; no marker 0.
    EXPECT_GT(named("endlessMarker5")->position().x, named("endlessMarker6")->position().x);
    EXPECT_GT(named("endlessMarker6")->position().x, named("endlessMarker7")->position().x);
    EXPECT_EQ(named("endlessMarker0"), nullptr);
    // Each set-up card has its own status bar copy, drawn under the BACK overlay.
    for (const char* copy : {"side1", "side2", "side3", "side4", "side5", "side6", "endless", "continue", "align"})
        EXPECT_NE(named(std::string(copy) + "StatusBar"), nullptr) << copy;
}

// The hoop card's decks follow the control's value: the view deck shows the shaper for 32, the
// fill-hoop view for 27 and the drawer otherwise; the list cover picks an empty card, and so
// hides, for 6, 31, 27 and 32 and covers the list for any other value.
TEST_F(EbySetup, TheHoopCardsDecksFollowTheControlsValue) {
    struct Case {
        int32_t value;
        const char* view;
        int32_t cover;
    };
    for (const Case& c :
         {Case{32, "hoopShaperCard", -1}, Case{27, "hoopFillCard", -1}, Case{6, "hoopDrawerCard", -1},
          Case{31, "hoopDrawerCard", -1}, Case{0, "hoopDrawerCard", 4}, Case{15, "hoopDrawerCard", 4}}) {
        showView(c.value);
        EXPECT_EQ(shownCard("hoopViewDeck"), named(c.view)) << c.value;
        EXPECT_EQ(shownIndex("hoopListCover"), c.cover) << c.value;
    }
}

// The hoop card slides in, its position buttons ask for positions 0, 1 and 3, the grid button
// steps the grid mode 0, 1, 2, 0, and the BACK overlay shows card 0 once the panel has slid out
// (400 ms: 8 ticks, one more to reach the end).
TEST_F(EbySetup, TheHoopCardMovesTheHoopStepsTheGridAndSlidesOutBeforeClosing) {
    SetupRequests& log = requests();
    showView(6);
    openSetup(1);
    ASSERT_EQ(shownCard("mainDeck"), named("hoopCard"));
    EXPECT_EQ(named("hoopPanel")->position().x, 70);
    for (const char* button : {"hoopPosition0", "hoopPosition1", "hoopPosition3"}) click(named(button));
    EXPECT_EQ(log.positions.values(), (std::vector<int32_t>{0, 1, 3}));
    for (float grid : {0.0f, 1.0f, 2.0f}) {
        announce(591, 0, 0, 2, grid);
        log.changes.clear();
        click(named("hoopGrid"));
        EXPECT_EQ(log.of(591), std::vector<float>{grid == 2.0f ? 0.0f : grid + 1}) << grid;
    }
    UIF::CUIFFader::CModel* main = mainModel();
    click(named("hoopBack"));
    onUi([&] { kit_.ticks(8); });
    EXPECT_EQ(main->value(), main->minimum() + 1);
    onUi([&] { kit_.ticks(2); });
    EXPECT_EQ(main->value(), main->minimum());
    EXPECT_EQ(shownCard("mainDeck"), named("workCard"));
}

// The tool keys beside the hoops are named along their feet with their help pages' headings, and
// a touch on a name is its key's touch.
TEST_F(EbySetup, TheHoopCardsToolKeysAreNamedByTheirHelpPages) {
    SetupRequests& log = requests();
    showView(6);
    openSetup(1);
    for (const char* key :
         {"hoopPosition0", "hoopPosition1", "hoopPosition3", "hoopGrid", "hoopPositionMode", "hoopMoveWhileEditing"}) {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(named(key), texts); });
        EXPECT_EQ(texts, std::vector<std::string>{helpHeading(named(key)->helpId())}) << key;
    }
    const peg::PegRectangle r = named("hoopPosition3")->realRect();
    onUi([&] { kit_.click((r.left + r.right) / 2, r.bottom - 6); });  // on the name's line
    EXPECT_EQ(log.positions.values(), std::vector<int32_t>{3});
}

// The hoop-position mode (the current stitch, or the selected design's centre while on) shows
// its selected face as a click toggles it; moving while editing shows whether it is on as the
// machine announces its parameter.
TEST_F(EbySetup, TheHoopCardsModeKeysShowWhatTheyAreSetTo) {
    showView(6);
    openSetup(1);
    const auto on = [&](const char* key) {
        bool active = false;
        onUi([&] { active = named(key)->isActive(); });
        return active;
    };
    EXPECT_FALSE(on("hoopPositionMode"));
    click(named("hoopPositionMode"));
    EXPECT_TRUE(on("hoopPositionMode"));
    click(named("hoopPositionMode"));
    EXPECT_FALSE(on("hoopPositionMode"));
    for (float value : {0.0f, 1.0f, 0.0f}) {
        announce(384, 0, 0, 1, value);
        EXPECT_EQ(on("hoopMoveWhileEditing"), value != 0) << value;
    }
}

// Leaving the run mode while the hoop card's panel slides out: the tree goes with the main deck's
// fader model and the exit slide registered on it, and the kit's timer runs on without them.
TEST_F(EbySetup, LeavingDuringTheRightPanelsExitSlideStopsIt) {
    openSetup(1);
    ASSERT_EQ(shownCard("mainDeck"), named("hoopCard"));
    click(named("hoopBack"));
    onUi([&] { kit_.ticks(3); });
    ASSERT_EQ(shownCard("mainDeck"), named("hoopCard"));
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    onUi([&] { kit_.ticks(20); });
}

// The thread tension: its deck opens on the tension page, the dial resets to the default, the
// override button shows only while the offset is active, the debug panel only with "DEBUG", and
// leaving the offset page asks once for the settings to be saved.
TEST_F(EbySetup, TheThreadTensionCardResetsByItsDialAndSavesWhenTheOffsetPageIsLeft) {
    SetupRequests& log = requests();
    announce(131, 0.5f, 0.0f, 1.0f, 0.8f);
    announce(16, 0.0f, -1.0f, 1.0f, 0.0f);
    openSetup(2);
    ASSERT_EQ(shownCard("mainDeck"), named("tensionCard"));
    EXPECT_EQ(shownCard("tensionDeck"), named("tensionPage"));
    EXPECT_EQ(shownIndex("tensionOverrideDeck"), -1);  // its empty card 0 hides it
    EXPECT_FALSE(shown("tensionDebug"));
    // The dial binds both knobs while shown and resets the value on a click.
    log.changes.clear();
    click(named("tensionDial"));
    EXPECT_EQ(log.of(131), std::vector<float>{0.5f});
    // At its maximum the plus button does not wrap around.
    announce(131, 0.5f, 0.0f, 1.0f, 1.0f);
    log.changes.clear();
    onUi([&] { named("tensionPlus")->performClickActions(); });
    EXPECT_TRUE(log.of(131).empty() || log.of(131).back() == 1.0f);
    // An offset apart from its default shows the override, the way to the offset page.
    announce(16, 0.0f, -1.0f, 1.0f, 0.25f);
    EXPECT_EQ(shownIndex("tensionOverrideDeck"), 1);
    click(named("tensionOverride"));
    ASSERT_EQ(shownCard("tensionDeck"), named("tensionOffsetPage"));
    log.saves.clear();
    onUi([&] { named("tensionCrumbBack")->performClickActions(); });
    EXPECT_EQ(shownCard("tensionDeck"), named("tensionPage"));
    EXPECT_EQ(log.saves.size(), 1u);
    // Shown again, the deck starts on the tension page.
    click(named("tensionOverride"));
    openSetup(0);
    onUi([&] { kit_.ticks(12); });
    openSetup(2);
    EXPECT_EQ(shownCard("tensionDeck"), named("tensionPage"));
}

// The needle card: the reminder button opens the reminder, whose crumb button goes back and asks
// once for the settings to be saved; the card opens again on the needle choice; a press on the
// status bar's needle button hits the BACK overlay, and the main deck shows card 0 after the
// panel's 500 ms slide.
TEST_F(EbySetup, TheNeedleCardsReminderSavesWhenLeftAndTheBackOverlayCoversTheNeedleButton) {
    SetupRequests& log = requests();
    openSetup(3);
    ASSERT_EQ(shownCard("needleDeck"), named("needleChoiceCard"));
    click(named("needleReminderButton"));
    ASSERT_EQ(shownCard("needleDeck"), named("reminderCard"));
    log.saves.clear();
    onUi([&] { named("reminderCrumbButton")->performClickActions(); });
    EXPECT_EQ(shownCard("needleDeck"), named("needleChoiceCard"));
    EXPECT_EQ(log.saves.size(), 1u);
    click(named("needleReminderButton"));
    openSetup(0);
    onUi([&] { kit_.ticks(12); });
    openSetup(3);
    EXPECT_EQ(shownCard("needleDeck"), named("needleChoiceCard"));
    UIF::CUIFFader::CModel* main = mainModel();
    onUi([&] { kit_.click(38, 106); });  // the status bar's needle button
    onUi([&] { kit_.ticks(9); });
    EXPECT_EQ(main->value(), main->minimum() + 3);
    onUi([&] { kit_.ticks(3); });
    EXPECT_EQ(main->value(), main->minimum());
}

// The feed-dog and bobbin pages: the knobs scroll the page while it shows and act as before once
// the card is left; with only the start page in the history both history buttons are hidden.
TEST_F(EbySetup, TheInformationCardsBindTheKnobsAndHideTheirHistoryButtonsWithOnePage) {
    const size_t idle1 = knob(1);
    const size_t idle2 = knob(2);
    for (auto [card, page] : {std::pair{4, "feedDog"}, {5, "bobbin"}}) {
        openSetup(card);
        EXPECT_EQ(knob(1), idle1 + 1) << page;
        EXPECT_EQ(knob(2), idle2 + 1) << page;
        EXPECT_EQ(dynamic_cast<UIF::CUIFHTMLPanel*>(named(std::string(page) + "Page"))->history().size(), 1u);
        EXPECT_FALSE(shown((std::string(page) + "Next").c_str())) << page;
        EXPECT_FALSE(shown((std::string(page) + "Previous").c_str())) << page;
        openSetup(0);
        onUi([&] { kit_.ticks(12); });
        EXPECT_EQ(knob(1), idle1) << page;
        EXPECT_EQ(knob(2), idle2) << page;
    }
}

// The presser foot: a click on the current foot clears the recognised foot instead of sending
// its name; typing 1 and 0 narrows the result list to foot 10, the delete key widens it again;
// the search card is left with the text cleared, and the card opens again on the foot list.
TEST_F(EbySetup, ThePresserFootCardClearsTheRecognisedFootAndSearchesByNumber) {
    SetupRequests& log = requests();
    onUi([&] {
        announceValue(368, new PARI::CVariant(std::vector<std::string>{"1", "2", "10", "12", "20"}));
        announceValue(350, new PARI::CVariant("2"));
    });
    openSetup(6);
    ASSERT_EQ(shownCard("footDeck"), named("footListCard"));
    UIF::CUIFWidget* current = childAt("footList", 315, 0);  // item 1: foot "2"
    ASSERT_NE(current, nullptr);
    log.changes.clear();
    click(current);
    EXPECT_EQ(log.of(369), std::vector<float>{0.0f});
    EXPECT_TRUE(log.of(350).empty());
    // The number search.
    auto* foot = dynamic_cast<UIF::CUIFValueModel*>(named("footList")->presentationModel());
    ASSERT_NE(foot, nullptr);
    EXPECT_EQ(foot->maximum(), 4);
    click(named("footSearch"));
    ASSERT_EQ(shownCard("footDeck"), named("footSearchCard"));
    onUi([&] { kit_.ticks(10); });
    const auto key = [&](int16_t x, int16_t y) { onUi([&] { childAt("footKeypad", x, y)->performClickActions(); }); };
    key(0, 61);                     // 1
    key(70, 241);                   // 0
    EXPECT_EQ(foot->maximum(), 0);  // foot 10 alone
    onUi([&] { named("footDelete")->performClickActions(); });
    EXPECT_EQ(foot->maximum(), 2);  // 1, 10 and 12
    onUi([&] { named("footSearchOff")->performClickActions(); });
    EXPECT_EQ(shownCard("footDeck"), named("footListCard"));
    EXPECT_EQ(foot->maximum(), 4);
    // Left from the search card, the screen opens again on the foot list.
    click(named("footSearch"));
    openSetup(0);
    onUi([&] { kit_.ticks(12); });
    openSetup(6);
    EXPECT_EQ(shownCard("footDeck"), named("footListCard"));
}

// The tutorial: each time it is shown the hourglass comes first and the page after one tick; with
// the start page alone its history buttons are hidden; the close button shows the embroidery
// screen again and gives the knobs back.
TEST_F(EbySetup, TheTutorialShowsTheHourglassFirstAndItsPageAfterOneTick) {
    UIF::CUIFValueModel* screen = deck("screenDeck")->model();
    const size_t idle1 = knob(1);
    for (int32_t round = 0; round < 2; ++round) {
        onUi([&] { screen->setValue(screen->minimum() + 1); });
        ASSERT_EQ(shownCard("screenDeck"), named("tutorialCard")) << round;
        EXPECT_EQ(shownCard("tutorialDeck"), named("tutorialHourglass")) << round;
        onUi([&] { kit_.ticks(1); });
        EXPECT_EQ(shownCard("tutorialDeck"), named("tutorialPageCard")) << round;
        onUi([&] { kit_.ticks(3); });
        EXPECT_EQ(shownCard("tutorialDeck"), named("tutorialPageCard")) << round;
        EXPECT_EQ(knob(1), idle1 + 1) << round;
        EXPECT_FALSE(shown("tutorialNext")) << round;
        EXPECT_FALSE(shown("tutorialPrevious")) << round;
        onUi([&] { named("tutorialClose")->performClickActions(); });
        EXPECT_EQ(screen->value(), screen->minimum()) << round;
        EXPECT_EQ(knob(1), idle1) << round;
    }
    // A link opens the second page: the back button shows, enabled.
    onUi([&] { screen->setValue(screen->minimum() + 1); });
    onUi([&] { kit_.ticks(1); });
    auto* page = dynamic_cast<UIF::CUIFHTMLPanel*>(named("tutorialPage"));
    onUi([&] { page->openPage("sewing2.htm", true); });
    EXPECT_TRUE(shown("tutorialPrevious"));
    EXPECT_TRUE(named("tutorialPrevious")->isEnabled());
    EXPECT_FALSE(named("tutorialNext")->isEnabled());
    onUi([&] { named("tutorialPrevious")->performClickActions(); });
    EXPECT_EQ(page->page(), "sewing.htm");
}

// The endless settings: the dials reset and never step, the knobs drive them while shown, and
// the confirm button applies the fill before the window's OK.
TEST_F(EbySetup, TheEndlessSettingsBindTheKnobsWhileShown) {
    const size_t idle1 = knob(1);
    const size_t idle2 = knob(2);
    showView(27);
    ASSERT_EQ(shownCard("workDeck"), named("endlessSettingsCard"));
    EXPECT_EQ(knob(1), idle1 + 1);
    EXPECT_EQ(knob(2), idle2 + 1);
    EXPECT_EQ(named("endlessMarker5")->presentationModel(), window()->getEndlessEby()->getModelMarker(5));
    showView(26);
    ASSERT_EQ(shownCard("workDeck"), named("endlessAlignCard"));
    EXPECT_EQ(knob(1), idle1 + 1);
    EXPECT_EQ(knob(2), idle2 + 1);
    showView(0);
    EXPECT_EQ(knob(1), idle1);
    EXPECT_EQ(knob(2), idle2);
    // The continue card's arrow alternates by itself every 20 ticks.
    showView(25);
    const int32_t first = shownIndex("continueArrow");
    onUi([&] { kit_.ticks(21); });
    EXPECT_NE(shownIndex("continueArrow"), first);
}

// The set-up and tutorial screens as reviewed.
TEST_F(EbySetup, TheSetupScreensLookAsReviewed) {
    showSetupWithTension();
    openSetup(0);
    onUi([&] { kit_.ticks(12); });
    UIF::CUIFValueModel* screen = deck("screenDeck")->model();
    onUi([&] { screen->setValue(screen->minimum() + 1); });
    expectReviewed("eby-tutorial");
}

// The set-up cards drawn in the program's fonts, whose small type (the names under the hoop
// card's keys, the edge bar's names) takes the room the program gives it.
class EbySetupInProgramFonts : public EbySetup {
private:
    ProgramFonts fonts_;
};

TEST_F(EbySetupInProgramFonts, TheThreadTensionCardLooksAsReviewed) {
    showSetupWithTension();
    openSetup(2);
    expectReviewed("eby-tension");
}

TEST_F(EbySetupInProgramFonts, TheHoopCardLooksAsReviewed) {
    showSetupWithTension();
    openSetup(1);
    expectReviewed("eby-hoop");
}

// The needle and foot cards as reviewed, with the machine's needles, plates and feet, the fitted
// ones and the recommended foot, as a person meets them, in the program's fonts: the edge bar's
// values stand over its names as the program draws them.
TEST_F(EbySetupInProgramFonts, TheNeedleAndFootCardsLookAsReviewed) {
    showSetupWithTension();
    onUi([&] {
        announceValue(533, new PARI::CVariant(std::vector<std::string>{"Standard", "Wing"}));
        announceValue(534, new PARI::CVariant("Standard"));
        announceValue(211, new PARI::CVariant(std::vector<std::string>{"Standard", "ZZ50", "ZZ0"}));
        announceValue(525, new PARI::CVariant("Standard"));
        announceValue(368, new PARI::CVariant(std::vector<std::string>{"Zigzag", "Darning", "3A", "BlindHem"}));
        announceValue(350, new PARI::CVariant("Darning"));
        announceValue(217, new PARI::CVariant("Darning"));  // the recommended foot
    });
    for (auto [card, name] : {std::pair{3, "eby-needle"}, {6, "eby-foot"}}) {
        openSetup(card);
        expectReviewed(name);
    }
    click(named("footSearch"));
    onUi([&] { childAt("footKeypad", 140, 61)->performClickActions(); });  // 3: the 3A foot
    expectReviewed("eby-foot-search");
}

}  // namespace uickelto2_tests
