// The setup pages of the setup window on the kit: the main menu, the sewing settings with their
// value-slider, programmable-button and securing pages, as the user taps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ebyi/cmsgebyhoopstatus.h"
#include "hgd/choop.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/pariregistration.h"
#include "pla/czipfilehandler.h"
#include "kitonui.h"
#include "pictures.h"
#include "shellfixture.h"
#include "shownnames.h"
#include "support/textstore.h"
#include "support/uikit.h"
#include "support/uiparameters.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuiwinsetup.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uif/cuifcarddeck.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "msbi/cmsghandler.h"
#include "msbi/cmsgsewresetstitchsettings.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "pari/cmsgparresetparametertofactory.h"
#include "support/tempdir.h"
#include "tcsi/ctracelogentry.h"
#include "tcsi/itracecontroller.h"
#include "tcsi/itracecontrolmgr.h"
#include "uicutil/iuiwinmsgbox.h"
#include "uif/cuiflist.h"
#include "uicutil/cmodellanguages.h"
#include "uicutil/cuiskins.h"
#include "uif/cuifclickable.h"
#include "uif/iuiftextprovider.h"

namespace uickelto2_tests {

namespace {

const std::string kPageReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// What the pages ask of the machine and the parameter owners, as it is sent.
class PageRequests : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                     public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                     public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver {
public:
    PageRequests() {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::setSynchronous(true);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribeAll(true);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override {
        const PARI::CVariant* v = message.getParameter()->getValue(PARI::CParameter::TEMP, true);
        changes.push_back({message.getKey(), v == nullptr ? -1.0f : v->isString() ? 0.0f : v->asFloat()});
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saves; }
    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& m) override {
        if (m.getRunMode() == 3) subModes.push_back(m.getSubMode());
        modes.push_back({m.getRunMode(), m.getSubMode()});
    }
    std::vector<std::pair<int32_t, float>> changes;
    std::vector<int32_t> subModes;
    std::vector<std::pair<int32_t, int32_t>> modes;  // of every run mode
    std::atomic<int32_t> saves{0};
};

}  // namespace

class SetupPages : public ShellFixture {
protected:
    void SetUp() override {
        // The requests are sent by their message's class name.
        static const bool registered = [] {
            PARI::registerCreators();
            MACI::CMsgMACChangeSystemMode::registerCreator();
            return true;
        }();
        (void)registered;
        ShellFixture::SetUp();
        showPictures();
        onUi([this] { requests_ = new PageRequests(); });
        ASSERT_TRUE(enter(3, 1));
        window_ = app_->setupApp()->mainWindow();
        ASSERT_NE(window_, nullptr);
        onUi([this] { app_->setupApp()->showMainWindow(3, 1); });
        flush();
        onKit_.ticks(1);
        flush();
    }
    void TearDown() override {
        onUi([this] { delete requests_; });
        ShellFixture::TearDown();
    }
    void flush() { onKit_.flush(); }
    void tap(int32_t x, int32_t y) {
        onKit_.click(x, y);
        flush();
    }
    UIF::CUIFWidget* widget(const char* name) { return window_->widgetNamed(name); }
    // The card the deck's model selects.
    float card(const char* deck) {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget(deck));
        return d != nullptr ? d->model()->value() - d->model()->minimum() : -1;
    }
    // The card the deck shows: its index, -1 none.
    int32_t shownCard(const char* deck) {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget(deck));
        if (d == nullptr) return -2;
        for (size_t i = 0; i < d->cards().size(); ++i)
            if (d->cards()[i]->widget() != nullptr && d->cards()[i]->widget()->parent() == d)
                return static_cast<int32_t>(i);
        return -1;
    }
    bool shown(const char* name) {
        UIF::CUIFWidget* w = widget(name);
        return w != nullptr && w->isVisible();
    }
    std::vector<std::string> shownTexts() {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(window_->rootWidget(), texts); });
        return texts;
    }
    // How many shown widgets draw exactly this text.
    std::ptrdiff_t count(const char* text) {
        const std::vector<std::string> texts = shownTexts();
        return std::count(texts.begin(), texts.end(), std::string(text));
    }
    // A parameter with its range, default and value, as its owner announces it.
    // In the parameter's own type, as its owner announces it (a long reads without decimals).
    void publish(uint16_t id, float minimum, float maximum, float standard, float value) {
        const uint32_t type = PARI::CParamInfo::getType(id);
        auto variant = [type](float v) {
            return type >= 1 && type <= 3 ? new PARI::CVariant(v, static_cast<uint16_t>(type)) : new PARI::CVariant(v);
        };
        testsupport::publishAndSettle(
            threads_, ui_, kit_,
            testsupport::announcedParameter(id, variant(value), variant(minimum), variant(maximum), variant(standard)));
    }
    // The values of the change requests of one parameter, in order.
    std::vector<float> changesOf(int32_t id) {
        std::vector<float> values;
        for (const auto& [key, value] : requests_->changes)
            if (key == id) values.push_back(value);
        return values;
    }
    // The sewing settings deck on card k, from the main menu.
    void openSewingPage(int32_t k) {
        tap(160, 170);
        onUi([&] {
            auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget("sewingSettingsDeck"));
            d->model()->setValue(d->model()->minimum() + static_cast<float>(k));
        });
        flush();
    }
    // Once the crumbs have slid in (500 ms).
    bool matches(const char* name) {
        onKit_.ticks(12);
        flush();
        return testsupport::matchesReference(kPageReferences, name, kit_.screen(), {0, 0, 799, 479});
    }

    testsupport::UiKit kit_;
    KitOnUi onKit_{threads_, ui_, kit_};
    UICKelto2::CUIWinSetup* window_ = nullptr;
    PageRequests* requests_ = nullptr;
};

TEST_F(SetupPages, TheMainMenuOpensEachSectionAndTheCrumbBringsItBackWithASecondIdleRequest) {
    ASSERT_TRUE(shown("setupMainMenuCard"));
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{1}));
    EXPECT_TRUE(matches("setup-main-menu"));
    struct Section {
        const char* button;
        int32_t x, y;
        const char* help;
        int32_t card;
    };
    const Section sections[] = {
        {"setupSewingButton", 45, 85, "w4608", 1},         {"setupEmbroideryButton", 285, 85, "w4609", 2},
        {"setupCustomizationButton", 525, 85, "w5061", 5}, {"setupMonitoringButton", 45, 265, "w4902", 3},
        {"setupAudioButton", 285, 265, "w4611", 4},        {"setupMachineButton", 525, 265, "w5066", 6},
    };
    for (const Section& s : sections) {
        UIF::CUIFWidget* button = widget(s.button);
        ASSERT_NE(button, nullptr) << s.button;
        EXPECT_STREQ(button->helpId(), s.help) << s.button;
        // Menu buttons act on release.
        EXPECT_EQ(button->style() & 0x0008, 0) << s.button;
        tap(s.x + 115, s.y + 85);
        EXPECT_EQ(card("setupPageDeck"), s.card) << s.button;
        onUi([&] {
            auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget("setupPageDeck"));
            d->model()->setValue(d->model()->minimum());
        });
        flush();
    }
    // The sewing page's first crumb: the menu again, and sub-mode 1 asked for once more.
    requests_->subModes.clear();
    tap(160, 170);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{140}));
    tap(50, 35);
    EXPECT_EQ(card("setupPageDeck"), 0);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{140, 1}));
}

TEST_F(SetupPages, TheSewingSettingsOpenOnTheirMenuAndTheTieUpSwitchToggles) {
    publish(403, 0, 1, 0, 0);
    tap(160, 170);
    EXPECT_EQ(shownCard("setupPageDeck"), 1);
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 0);
    EXPECT_TRUE(matches("setup-sewing-menu"));
    // Two clicks: on, then off again (each click asks the owner, who answers).
    tap(45 + 225 + 52, 265 + 85);
    EXPECT_EQ(changesOf(403), (std::vector<float>{1}));
    publish(403, 0, 1, 0, 1);
    EXPECT_NE(widget("tieUpSwitch")->visualState() & 2, 0);
    tap(45 + 225 + 52, 265 + 85);
    EXPECT_EQ(changesOf(403), (std::vector<float>{1, 0}));
    // The slider follows another source too.
    publish(403, 0, 1, 0, 0);
    EXPECT_EQ(widget("tieUpSwitch")->visualState() & 2, 0);

    // Left on a page, the section opens on its menu again.
    tap(405 + 175, 85 + 85);
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 2);
    tap(50, 35);
    tap(160, 170);
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 0);
}

TEST_F(SetupPages, ThePlusButtonOfTheSpeedPageStepsAndIsDisabledAtTheMaximum) {
    publish(307, 200, 1000, 1000, 500);
    openSewingPage(2);
    EXPECT_TRUE(shown("sewingSpeedCard"));
    EXPECT_TRUE(matches("setup-speed-page"));
    tap(405, 295);
    EXPECT_EQ(changesOf(307), (std::vector<float>{510}));
    tap(335, 295);
    EXPECT_EQ(changesOf(307), (std::vector<float>{510, 490}));
    // At the maximum: plus disabled, the value never wraps; the dial resets to the default.
    publish(307, 200, 1000, 1000, 1000);
    EXPECT_FALSE(widget("sewingSpeedCardPlus")->isEnabled());
    tap(405, 295);
    EXPECT_EQ(changesOf(307).size(), 2u);
    // At the default the dial is disabled; away from it a click resets.
    EXPECT_FALSE(widget("sewingSpeedCardDial")->isEnabled());
    publish(307, 200, 1000, 1000, 700);
    tap(370, 225);
    EXPECT_EQ(changesOf(307).back(), 1000);
}

TEST_F(SetupPages, TheFunctionPagesSelectTheirValuesAndTheirCrumbsLeadBack) {
    publish(432, 0, 2, 0, 1);
    publish(407, 0, 5, 1, 1.5f);
    openSewingPage(3);
    tap(45 + 80, 85 + 55);
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 4);
    EXPECT_TRUE(matches("setup-hover-position"));
    tap(160, 35);  // the functions crumb
    tap(45 + 80, 205 + 55);
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 5);
    tap(160, 35);  // the functions crumb
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 3);
    tap(595 + 80, 205 + 55);
    ASSERT_EQ(shownCard("sewingSettingsDeck"), 8);
    EXPECT_TRUE(matches("setup-needle-stop"));
    // Exactly the button of the parameter's value is active; a value beyond shows none.
    const char* const buttons[] = {"needleStopUp", "needleStopHover", "needleStopDown"};
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ((widget(buttons[i])->visualState() & 2) != 0, i == 1) << i;
    publish(432, 0, 5, 0, 4);
    for (const char* b : buttons) EXPECT_EQ(widget(b)->visualState() & 2, 0) << b;
    tap(600 + 75, 395);
    EXPECT_EQ(changesOf(432), (std::vector<float>{2}));
    tap(105, 35);  // the section crumb
    EXPECT_EQ(shownCard("sewingSettingsDeck"), 0);
}

// The securing family: the card shown follows the mode; the on/off switch and the mode buttons.
TEST_F(SetupPages, TheSecuringPagesChooseTheirModeAndAmount) {
    struct Member {
        int32_t card;
        const char* deck;
        int32_t mode;
        std::vector<float> onThenInLine;  // the on button, then the in-line button of the card shown
    };
    publish(398, 0, 3, 0, 0);
    publish(58, 0, 5, 0, 0);
    publish(578, 0, 2, 0, 0);
    publish(399, 1, 9, 3, 3);
    for (const Member& m :
         {Member{5, "threadCutterSecuringDeck", 398, {2, 1}}, Member{7, "patternEndDeck", 58, {4, 5}}}) {
        openSewingPage(m.card);
        EXPECT_EQ(shownCard(m.deck), 0) << m.deck;
        tap(295 + 35, 119 + 140);
        publish(static_cast<uint16_t>(m.mode), 0, 5, 0, m.onThenInLine[0]);
        EXPECT_EQ(shownCard(m.deck), 2) << m.deck;
        tap(295 + 155 + 35, 119 + 140);
        EXPECT_EQ(changesOf(m.mode), m.onThenInLine) << m.deck;
        publish(static_cast<uint16_t>(m.mode), 0, 5, 0, m.onThenInLine[1]);
        EXPECT_EQ(shownCard(m.deck), 1) << m.deck;
        // The off button at the switch's place.
        tap(295 + 35, 119 + 140);
        EXPECT_EQ(changesOf(m.mode).back(), 0) << m.deck;
        tap(50, 35);
    }
    // No card for a mode that none carries.
    publish(398, 0, 3, 0, 3);
    openSewingPage(5);
    EXPECT_EQ(shownCard("threadCutterSecuringDeck"), -1);
    // The amount's minus clamps at its minimum; its field resets it to the default.
    publish(398, 0, 3, 0, 1);
    publish(399, 1, 9, 3, 1);
    EXPECT_EQ(shownCard("threadCutterSecuringDeck"), 1);
    tap(295 + 240 + 35, 119 + 140);
    EXPECT_TRUE(changesOf(399).empty());
    tap(295 + 310 + 35, 119 + 140);
    EXPECT_EQ(changesOf(399), (std::vector<float>{3}));
    tap(50, 35);

    // Securing on demand: with the mode off nothing on the page changes it.
    openSewingPage(9);
    EXPECT_EQ(shownCard("onDemandSecuringDeck"), 0);
    for (int32_t x = 295; x < 745; x += 35) tap(x + 17, 119 + 140);
    EXPECT_TRUE(changesOf(578).empty());
    EXPECT_TRUE(matches("setup-on-demand-off"));
}

// The securing-on-demand page has no switch of its own: the sewing group's factory setting of its
// mode is what a fresh machine, and a sewing reset, give it. It must be a mode the page shows live
// and lets the user change.
TEST_F(SetupPages, TheFactorySecuringOnDemandModeIsOneThePageChanges) {
    const std::string group = testsupport::authoredText("SWC1.xml");
    const size_t at = group.find("<ID>578 </ID>");
    ASSERT_NE(at, std::string::npos);
    auto field = [&](const std::string& tag) {
        const size_t from = group.find("<" + tag + ">", at);
        EXPECT_LT(from, group.find("</Element>", at)) << tag;
        return std::stof(group.substr(from + tag.size() + 2));
    };
    const float factory = field("Def");
    publish(578, field("Min"), field("Max"), factory, factory);
    openSewingPage(9);
    EXPECT_GT(shownCard("onDemandSecuringDeck"), 0);
    // The key of the other mode: on the position (85) from in line, in line (155) from the position.
    const bool inLine = factory == 1;
    tap(295 + (inLine ? 85 : 155) + 35, 119 + 140);
    EXPECT_EQ(changesOf(578), (std::vector<float>{inLine ? 2.0f : 1.0f}));
}

// Each function page names its picture and its tiles with their help pages' headings: the page
// by the help page of the menu tile that opens it, the needle stop's foot positions by their own,
// and a greyed row of securing controls by its help page's reason.
TEST_F(SetupPages, TheFunctionPagesNameTheirTilesFromTheirHelpPages) {
    struct Page {
        int32_t card;
        std::vector<const char*> helps;  // whose headings the page shows
        const char* reason;              // a greyed row's reason, or none
    };
    const Page pages[] = {
        {4, {"w4751"}, nullptr},
        {5, {"w5053"}, "Not available for the securing chosen."},
        {6, {"w5054"}, nullptr},
        {7, {"w5055"}, "Not available for the securing chosen."},
        {8, {"w5056", "w4752", "w4750", "w4753"}, nullptr},
        {9, {"w5057"}, "Not available for the securing chosen."},
    };
    for (uint16_t mode : {398, 58, 578}) publish(mode, 0, 5, 0, 0);
    for (const Page& p : pages) {
        openSewingPage(p.card);
        const std::vector<std::string> texts = shownTexts();
        auto has = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) != texts.end(); };
        for (const char* help : p.helps) {
            const std::string heading = helpHeading(help);
            ASSERT_FALSE(heading.empty()) << help;
            EXPECT_TRUE(has(heading)) << "card " << p.card << " lacks \"" << heading << "\"";
        }
        if (p.reason != nullptr) {
            EXPECT_TRUE(has(p.reason)) << "card " << p.card;
        }
        tap(50, 35);
    }
    // With a securing mode chosen the row is live and gives no reason.
    publish(398, 0, 3, 0, 2);
    openSewingPage(5);
    const std::vector<std::string> texts = shownTexts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Not available for the securing chosen."), 0);
}

TEST_F(SetupPages, TheEmbroiderySettingsKeepTheirPageAndTheThicknessButtonsFormARadioGroup) {
    publish(104, 4, 10, 4, 7.5f);
    publish(512, 0, 1, 0, 1);
    tap(400, 170);
    EXPECT_EQ(shownCard("embroiderySettingsDeck"), 0);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{1, 141}));
    EXPECT_TRUE(matches("setup-embroidery-menu"));
    // The menu's own crumb does nothing.
    tap(105, 35);
    EXPECT_EQ(shownCard("embroiderySettingsDeck"), 0);
    EXPECT_EQ(requests_->subModes.size(), 2u);
    tap(405 + 175, 205 + 55);
    ASSERT_EQ(shownCard("embroiderySettingsDeck"), 4);
    const char* const buttons[] = {"thickness4", "thickness7", "thickness10"};
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ((widget(buttons[i])->visualState() & 2) != 0, i == 1) << i;
    publish(104, 4, 10, 4, 5);
    for (const char* b : buttons) EXPECT_EQ(widget(b)->visualState() & 2, 0) << b;
    tap(440 + 35, 260);
    EXPECT_EQ(changesOf(104), (std::vector<float>{10}));
    // Back through the main menu: the same page, and no second request of the menu's sub-mode.
    tap(50, 35);
    requests_->subModes.clear();
    tap(400, 170);
    EXPECT_EQ(shownCard("embroiderySettingsDeck"), 4);
    EXPECT_TRUE(requests_->subModes.empty());
}

TEST_F(SetupPages, EachEmbroiderySwitchTogglesItsParameter) {
    struct Switch {
        int32_t card;  // 0 the menu
        uint16_t id;
        int32_t x, y;
    };
    for (const Switch& s : {Switch{0, 512, 45 + 225 + 52, 325 + 55}, Switch{3, 136, 590 + 52, 85 + 85},
                            Switch{3, 510, 590 + 52, 265 + 85}}) {
        publish(s.id, 0, 1, 0, 0);
        tap(400, 170);
        onUi([&] {
            auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget("embroiderySettingsDeck"));
            d->model()->setValue(d->model()->minimum() + static_cast<float>(s.card));
        });
        flush();
        tap(s.x, s.y);
        publish(s.id, 0, 1, 0, 1);
        tap(s.x, s.y);
        EXPECT_EQ(changesOf(s.id), (std::vector<float>{1, 0})) << s.id;
        tap(50, 35);
    }
    // The two cutter switches have their help pages, the tie switch its panel's.
    const auto helpOf = [&](const char* name) {
        const char* id = nullptr;
        onUi([&] { id = widget(name)->helpId(); });
        return std::string(id != nullptr ? id : "");
    };
    EXPECT_EQ(helpOf("cutterSwitch"), "w4713");
    EXPECT_EQ(helpOf("manualCutSwitch"), "w4787");
    EXPECT_EQ(helpOf("tieSwitch"), "");
}

// The hoop calibration: a hoop asked for, the arrows moving the offsets, cancel restoring them.
TEST_F(SetupPages, HoopCalibrationMovesTheOffsetsAndCancelRestoresThoseOfTheEntry) {
    publish(133, -100, 100, 0, 10);
    publish(134, -100, 100, 0, 20);
    tap(400, 170);
    tap(45 + 175, 205 + 55);
    ASSERT_EQ(shownCard("embroiderySettingsDeck"), 5);
    EXPECT_EQ(shownCard("hoopCalibrationDeck"), 0);
    requests_->subModes.clear();
    tap(201 + 50, 145 + 65);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{127}));

    // The oval hoop attached and selected: the adjust card, which keeps the offsets of now.
    testsupport::TextStore store{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&store);
    onUi([] {
        UICEby::CUICEbyModelHoop* hoop = UICEby::CUICEbyModelHoop::getInstance();
        hoop->handleHoopStatus(
            EBYI::CMsgEBYHoopStatus(UICEby::CUICEbyModelHoop::baseHoopId(2, false), 1, 0, 0, true, true));
        hoop->selectHoop(2, true);
    });
    flush();
    ASSERT_EQ(shownCard("hoopCalibrationDeck"), 1);
    EXPECT_EQ(shownCard("hoopAdjustDeck"), 0);
    EXPECT_EQ(requests_->subModes.back(), 127);
    EXPECT_TRUE(matches("setup-hoop-adjust"));
    tap(229 + 136 + 41, 59 + 16 + 44);  // top centre: Y + 5
    publish(134, -100, 100, 0, 25);
    tap(229 + 43 + 41, 59 + 16 + 44);  // top left: Y + 5, X - 5
    EXPECT_EQ(changesOf(134), (std::vector<float>{25, 30}));
    EXPECT_EQ(changesOf(133), (std::vector<float>{5}));
    publish(134, -100, 100, 0, 30);
    publish(133, -100, 100, 0, 5);
    // A selected hoop outside 2 to 5 leaves the hoop deck without a card.
    onUi([] { UICEby::CUICEbyModelHoop::getInstance()->selectHoop(1, true); });
    flush();
    EXPECT_EQ(shownCard("hoopAdjustDeck"), -1);
    tap(430 + 65, 390 + 30);  // cancel
    EXPECT_EQ(changesOf(133).back(), 10);
    EXPECT_EQ(changesOf(134).back(), 20);
    EXPECT_EQ(shownCard("embroiderySettingsDeck"), 0);
    HGD::CHoop::setPersistenceForTest(nullptr);
}

TEST_F(SetupPages, TheMonitorSwitchesChangeOnPressAndSaveOnRelease) {
    publish(90, 0, 1, 0, 0);
    publish(89, 0, 1, 0, 1);
    tap(45 + 115, 265 + 85);
    ASSERT_EQ(shownCard("setupPageDeck"), 3);
    EXPECT_EQ(widget("upperMonitorState")->visualState() & 2, 0);
    EXPECT_NE(widget("lowerMonitorState")->visualState() & 2, 0);
    EXPECT_TRUE(matches("setup-monitoring"));
    const int32_t saves = requests_->saves.load();
    onKit_.run([&] { kit_.press(590 + 52, 85 + 85); });
    flush();
    EXPECT_EQ(changesOf(90), (std::vector<float>{1}));
    EXPECT_EQ(requests_->saves.load(), saves);
    onKit_.run([&] { kit_.release(590 + 52, 85 + 85); });
    flush();
    EXPECT_EQ(requests_->saves.load(), saves + 1);
    // The state panel follows the parameter.
    publish(90, 0, 1, 0, 1);
    EXPECT_NE(widget("upperMonitorState")->visualState() & 2, 0);
}

TEST_F(SetupPages, WithTheAudioOffTheBeepTypesDoNotReact) {
    publish(84, 0, 1, 1, 0);
    publish(85, 0, 4, 1, 2);
    publish(86, 0, 4, 1, 4);
    publish(101, 0, 2, 1, 2);
    tap(285 + 115, 265 + 85);
    ASSERT_EQ(shownCard("setupPageDeck"), 4);
    EXPECT_EQ(requests_->subModes.back(), 143);
    EXPECT_EQ(shownCard("audioOnDeck"), 0);
    for (int32_t y : {22, 142, 262})
        for (int32_t x : {116, 186, 256, 326, 396}) tap(259 + x + 35, 83 + y + 35);
    EXPECT_TRUE(changesOf(85).empty());
    EXPECT_TRUE(changesOf(86).empty());
    EXPECT_TRUE(changesOf(101).empty());
    // Audio on: the live grid, one radio group a row, and the fabric warning wrapping.
    publish(84, 0, 1, 1, 1);
    ASSERT_EQ(shownCard("audioOnDeck"), 1);
    EXPECT_TRUE(matches("setup-audio-page"));
    for (const char* b : {"stitchBeepMute", "stitchBeep1", "stitchBeep3", "stitchBeep4"})
        EXPECT_EQ(widget(b)->visualState() & 2, 0) << b;
    EXPECT_NE(widget("stitchBeep2")->visualState() & 2, 0);
    EXPECT_NE(widget("functionBeep4")->visualState() & 2, 0);
    tap(259 + 256 + 35, 83 + 22 + 35);
    tap(259 + 396 + 35, 83 + 142 + 35);
    tap(259 + 396 + 35, 83 + 262 + 35);
    EXPECT_EQ(changesOf(85), (std::vector<float>{3}));
    EXPECT_EQ(changesOf(86), (std::vector<float>{0}));
    EXPECT_EQ(changesOf(101), (std::vector<float>{0}));
}

// The fabric warning's lone key looks pressed while its beep is off; beside it the page says in
// words whether the beep sounds, and the key is named under it.
TEST_F(SetupPages, TheFabricWarningSaysWhetherItBeeps) {
    const char* beeps = "Beeps when the fabric is moved too fast";
    const char* off = "The beep is switched off";
    publish(84, 0, 1, 1, 1);
    publish(101, 0, 2, 1, 1);
    tap(285 + 115, 265 + 85);
    ASSERT_EQ(shownCard("audioOnDeck"), 1);
    EXPECT_EQ(count(beeps), 1);
    EXPECT_EQ(count(off), 0);
    EXPECT_EQ(count("No alert sound"), 1);
    publish(101, 0, 2, 1, 0);
    EXPECT_EQ(count(beeps), 0);
    EXPECT_EQ(count(off), 1);
    // With the sound off the greyed key keeps its name and tells no state.
    publish(84, 0, 1, 1, 0);
    ASSERT_EQ(shownCard("audioOnDeck"), 0);
    EXPECT_EQ(count("No alert sound"), 1);
    EXPECT_EQ(count(off) + count(beeps), 0);
}

// Each switch says "On" or "Off" under its track as its parameter is; the word is part of the
// switch, so a touch on it switches. A monitor also says what it does in the state shown.
TEST_F(SetupPages, EachSwitchSaysWhetherItIsOnAndATouchOnTheWordSwitchesIt) {
    struct Switch {
        int32_t pageX, pageY;  // the main menu's button of the page
        uint16_t id;
        int32_t wordX, wordY;  // the word's centre
        const char* whileOff;
        const char* whileOn;
    };
    const Switch switches[] = {
        {160, 170, 403, 45 + 225 + 52, 265 + 127 + 12, nullptr, nullptr},
        {400, 170, 512, 45 + 225 + 52, 325 + 82 + 12, nullptr, nullptr},
        {160, 350, 90, 590 + 52, 85 + 127 + 12, "Sews on without watching the upper thread",
         "Stops when the upper thread breaks or runs out"},
        {160, 350, 89, 590 + 52, 265 + 127 + 12, "Gives no warning when the bobbin thread runs low",
         "Warns when the bobbin thread runs low"},
        {400, 350, 84, 162 + 52, 208 + 86 + 12, nullptr, nullptr},
    };
    for (const Switch& s : switches) {
        for (uint16_t id : {uint16_t{403}, uint16_t{512}, uint16_t{90}, uint16_t{89}, uint16_t{84}})
            publish(id, 0, 1, 0, 0);
        tap(s.pageX, s.pageY);
        const auto off = count("Off");
        const auto on = count("On");
        EXPECT_GE(off, 1) << s.id;
        publish(s.id, 0, 1, 0, 1);
        EXPECT_EQ(count("Off"), off - 1) << s.id;
        EXPECT_EQ(count("On"), on + 1) << s.id;
        if (s.whileOn != nullptr) {
            EXPECT_EQ(count(s.whileOn), 1) << s.id;
            EXPECT_EQ(count(s.whileOff), 0) << s.id;
        }
        tap(s.wordX, s.wordY);
        EXPECT_EQ(changesOf(s.id), (std::vector<float>{0})) << s.id;
        publish(s.id, 0, 1, 0, 0);
        if (s.whileOff != nullptr) {
            EXPECT_EQ(count(s.whileOff), 1) << s.id;
            EXPECT_EQ(count(s.whileOn), 0) << s.id;
        }
        tap(50, 35);
    }
}

TEST_F(SetupPages, TheMachineSettingsKeepTheirSectionAndTheMenuAsksForIdleEachTimeItShows) {
    tap(525 + 115, 265 + 85);
    ASSERT_EQ(shownCard("setupPageDeck"), 6);
    EXPECT_EQ(shownCard("machineSettingsDeck"), 0);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{1, 1}));
    EXPECT_TRUE(matches("setup-machine-menu"));
    // Its own crumb selects the menu again and asks nothing.
    tap(105, 35);
    EXPECT_EQ(requests_->subModes.size(), 2u);
    // The touch calibration changes no card.
    tap(525 + 115, 85 + 85);
    EXPECT_EQ(shownCard("setupPageDeck"), 6);
    EXPECT_EQ(shownCard("machineSettingsDeck"), 0);
    struct Section {
        int32_t x, y, card;
    };
    for (const Section& s :
         {Section{45, 85, 1}, Section{285, 85, 2}, Section{525, 265, 3}, Section{285, 265, 4}, Section{45, 265, 5}}) {
        onUi([&] {
            auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget("machineSettingsDeck"));
            d->model()->setValue(d->model()->minimum());
        });
        flush();
        tap(s.x + 115, s.y + 85);
        EXPECT_EQ(card("machineSettingsDeck"), s.card) << s.card;
    }
    // Back to the main menu and in again: the section last chosen.
    onUi([&] {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget("setupPageDeck"));
        d->model()->setValue(d->model()->minimum());
    });
    flush();
    tap(525 + 115, 265 + 85);
    EXPECT_EQ(card("machineSettingsDeck"), 5);
}

TEST_F(SetupPages, TheSliderPagesBindBothKnobsWhileTheyAreShown) {
    publish(307, 200, 1000, 1000, 500);
    const size_t knob1 = app_->encoder1()->stackSize();
    const size_t knob2 = app_->encoder2()->stackSize();
    for (int32_t visit = 0; visit < 2; ++visit) {
        openSewingPage(2);
        EXPECT_EQ(app_->encoder1()->stackSize(), knob1 + 1) << visit;
        EXPECT_EQ(app_->encoder2()->stackSize(), knob2 + 1) << visit;
        tap(105, 35);  // the section crumb
        EXPECT_EQ(app_->encoder1()->stackSize(), knob1) << visit;
        EXPECT_EQ(app_->encoder2()->stackSize(), knob2) << visit;
        tap(50, 35);
    }
}

// ---------------------------------------------------------------------------------------------
// The machine settings' sections: language, light, information, service, update and routines,
// buttonhole calibration, personal data and factory resets, and the mode deck's busy and home
// cards.

namespace {

// The bus messages the routines and resets send: service commands and stitch-settings resets.
class BusRequests : public MSBI::CMsgHandler {
public:
    BusRequests() {
        enable(7, true);
        enable(32, true);
        subscribe(1);
    }
    ~BusRequests() override { unsubscribe(); }
    const char* getName() override { return "BusRequests"; }
    bool dispatchMsg(MSBI::IMsg* message) override {
        std::lock_guard<std::mutex> lock(mutex_);
        if (auto* command = dynamic_cast<MSBI::CMsgSrcCommand*>(message)) commands_.push_back(command->getCommand());
        if (auto* reset = dynamic_cast<MSBI::CMsgSewResetStitchSettings*>(message))
            stitchResets_.push_back({reset->getLayer(), reset->getOption()});
        return true;
    }
    std::vector<int32_t> commands() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return commands_;
    }
    std::vector<std::pair<int32_t, int32_t>> stitchResets() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return stitchResets_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<int32_t> commands_;
    std::vector<std::pair<int32_t, int32_t>> stitchResets_;
};

// The factory resets asked of the parameter owners, by scope.
class ResetRequests : public PARI::CMsgPARResetParameterToFactory::CMsgPARResetParameterToFactoryReceiver {
public:
    ResetRequests() { setSynchronous(true); }
    void onMsgPARResetParameterToFactory(const PARI::CMsgPARResetParameterToFactory& m) override {
        scopes.push_back(m.getAppScope());
    }
    std::vector<int32_t> scopes;
};

// The pictures with the languages and the skins of the working folder, noting the languages
// chosen.
class LanguagePictures : public PictureFactory {
public:
    UIF::CUIFValueModel* languagesModel() override { return new UICUtil::CModelLanguages(); }
    UIF::CUIFValueModel* themesModel() override { return new UICUtil::CUISkins::CModelThemes(); }
    UIF::CUIFValueModel* texturesModel() override { return new UICUtil::CUISkins::CModelTextures(); }
    void selectLanguage(const char* name) override { chosen.push_back(name); }
    std::vector<std::string> chosen;
};

// The trace controller's records, as a snapshot takes them.
class LogRecords : public TCSI::ITraceController, public TCSI::ITraceControlMgr {
public:
    void reportAssertion(uint32_t, const char*, int32_t) override {}
    void getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) override { entries = records; }
    TCSI::ITraceController* getTraceController() override { return this; }
    std::vector<TCSI::CTraceLogEntry> records;
};

// Answers each box with the next result; a confirmed text box holds the text given.
class ScriptedBoxes : public UICUtil::IUIWinMsgBox::IFactory {
public:
    using ParameterPtr = UICUtil::IUIWinMsgBox::ParameterPtr;
    int32_t requestBox(int32_t type, const char*, const ParameterPtr& parameter, UICUtil::IUIWinMsgBox**) override {
        types.push_back(type);
        if (result == 0 && !parameter.isNull()) parameter->setTempValue(new PARI::CVariant(std::string(text)));
        return result;
    }
    int32_t result = 1;
    std::string text;
    std::vector<int32_t> types;
};

}  // namespace

class MachineSettings : public SetupPages {
protected:
    void SetUp() override {
        SetupPages::SetUp();
        std::filesystem::create_directories(dir_.file("AppData"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        onUi([this] {
            bus_requests_ = new BusRequests();
            resets_ = new ResetRequests();
        });
        pictures_.reset();
        languages_.emplace();
        zip_.emplace();  // the language archives' pictures
    }
    void TearDown() override {
        onUi([this] {
            delete bus_requests_;
            delete resets_;
        });
        zip_.reset();
        languages_.reset();
        pictures_ = std::make_unique<PictureFactory>();
        SetupPages::TearDown();
        FSAI::IAbstractFactory::deleteInstance();
    }
    // A new tree on the setup pages, its languages those of the folder.
    void rebuild() {
        onUi([this] {
            window_->releaseWidgets();
            app_->setupApp()->showMainWindow(3, 1);
        });
        flush();
        onKit_.ticks(1);
        flush();
    }
    // The machine settings' section k through the main menu and the section's menu button.
    void openSection(int32_t k) {
        static const std::pair<int32_t, int32_t> buttons[] = {{0, 0},     {45, 85},   {285, 85},
                                                              {525, 265}, {285, 265}, {45, 265}};
        tap(525 + 115, 265 + 85);
        tap(buttons[k].first + 115, buttons[k].second + 85);
    }
    void select(const char* deck, int32_t k) {
        onUi([&] {
            auto* d = dynamic_cast<UIF::CUIFCardDeck*>(widget(deck));
            d->model()->setValue(d->model()->minimum() + static_cast<float>(k));
        });
        flush();
    }
    void respond(int32_t code) {
        bus_->getMsgBus()->sendMsg(new MSBI::CMsgSrcResponse(code));
        threads_.drain();
        flush();
    }
    // The caption the widget's model gives.
    std::string textOf(const char* name) {
        std::string text;
        onUi([&] {
            UIF::CUIFPresentationModel* m = widget(name)->presentationModel();
            UIF::IUIFTextProvider* t = m != nullptr ? m->textProvider() : nullptr;
            text = t != nullptr && t->text() != nullptr ? t->text() : "";
        });
        return text;
    }
    std::vector<std::pair<int32_t, int32_t>> modeChanges() { return requests_->modes; }
    bool enabled(const char* name) {
        auto* c = dynamic_cast<UIF::CUIFClickable*>(widget(name));
        return c != nullptr && c->isEnabled();
    }

    testsupport::TempDir dir_;
    std::optional<LanguagePictures> languages_;
    std::optional<PLA::CZIPFileHandler> zip_;
    BusRequests* bus_requests_ = nullptr;
    ResetRequests* resets_ = nullptr;
};

TEST_F(MachineSettings, TheLanguageListPagesBySixteenAndHidesItsButtonsWhenNothingScrolls) {
    struct Case {
        int32_t languages;
        const char* page;
        bool paging;
    };
    for (const Case& c : {Case{16, "1 / 1", false}, Case{17, "1 / 2", true}}) {
        for (int32_t i = 0; i < c.languages; ++i)
            dir_.write("AppData/ui_language_tongue" + std::string(1, static_cast<char>('a' + i)) + ".zip", "");
        rebuild();
        openSection(1);
        ASSERT_EQ(shownCard("machineSettingsDeck"), 1) << c.languages;
        EXPECT_EQ(textOf("languagePage"), c.page) << c.languages;
        EXPECT_EQ(shown("languagePrev"), c.paging) << c.languages;
        EXPECT_EQ(shown("languageNext"), c.paging) << c.languages;
    }
    // The seventeenth alone on the second page; the blank places ignore touches.
    EXPECT_FALSE(enabled("languagePrev"));
    tap(655 + 35, 380 + 30);
    EXPECT_EQ(textOf("languagePage"), "2 / 2");
    EXPECT_TRUE(enabled("languagePrev"));
    EXPECT_FALSE(enabled("languageNext"));
    languages_->chosen.clear();
    tap(75 + 157 + 90, 110 + 32);
    EXPECT_TRUE(languages_->chosen.empty());
    tap(75 + 85, 110 + 32);
    ASSERT_EQ(languages_->chosen.size(), 1u);
    EXPECT_EQ(languages_->chosen[0].size(), std::string("Tonguea").size());
    EXPECT_EQ(languages_->chosen[0][0], 'T');
}

TEST_F(MachineSettings, TheLightSwitchShowsTheLiveControlsAndBindsTheSecondKnobOnlyWhileOn) {
    publish(75, 10, 100, 50, 100);
    publish(321, 10, 100, 50, 50);
    publish(322, 0, 1, 1, 0);
    openSection(2);
    const size_t knob2 = app_->encoder2()->stackSize();
    EXPECT_EQ(shownCard("sewingLightDeck"), 0);
    // The switch says its state under it; the greyed scale of the light has no marks to explain.
    EXPECT_EQ(count("Off"), 1);
    EXPECT_EQ(count("Basic setting"), 1);
    EXPECT_EQ(changesOf(322).size(), 0u);
    tap(159 + 52, 265 + 85);
    EXPECT_EQ(changesOf(322), (std::vector<float>{1}));
    publish(322, 0, 1, 1, 1);
    EXPECT_EQ(shownCard("sewingLightDeck"), 1);
    EXPECT_EQ(count("On"), 1);
    EXPECT_EQ(count("Off"), 0);
    EXPECT_EQ(count("Basic setting"), 2);
    EXPECT_EQ(count("Value"), 2);
    EXPECT_EQ(app_->encoder2()->stackSize(), knob2 + 1);
    // At the highest brightness the plus does nothing; the dial resets to the default.
    EXPECT_FALSE(enabled("displayPlus"));
    tap(370 + 35, 170 + 35);
    EXPECT_TRUE(changesOf(75).empty());
    tap(300 + 70, 100 + 35);
    EXPECT_EQ(changesOf(75), (std::vector<float>{50}));
    publish(322, 0, 1, 1, 0);
    EXPECT_EQ(shownCard("sewingLightDeck"), 0);
    EXPECT_EQ(app_->encoder2()->stackSize(), knob2);
}

TEST_F(MachineSettings, TheInformationPagesShowTheFlashRowAndTheLogOnlyOnADebugMachine) {
    publish(513, 0, 100000, 0, 1024);
    publish(456, 0, 100000, 0, 4096);
    openSection(3);
    EXPECT_EQ(shownCard("infoDeck"), 0);
    tap(45 + 115, 85 + 175);
    EXPECT_EQ(shownCard("infoDeck"), 1);
    EXPECT_EQ(textOf("flashTotal"), "4096 KB");
    // The log page on a machine not set to debug: the frame and the write button only.
    tap(131 + 30, 35);
    tap(525 + 115, 85 + 175);
    EXPECT_EQ(shownCard("infoDeck"), 3);
    EXPECT_FALSE(shown("debugPanel"));
    EXPECT_TRUE(shown("writeLogButton"));
    // The information crumb, then out and in again: the page last shown.
    tap(131 + 30, 35);
    tap(285 + 115, 85 + 175);
    EXPECT_EQ(shownCard("infoDeck"), 2);
    tap(50, 35);
    tap(525 + 115, 265 + 85);
    EXPECT_EQ(shownCard("infoDeck"), 2);
}

TEST_F(MachineSettings, TheCarePagesAskForTheirSubModeAndForIdleWhenLeft) {
    openSection(4);
    requests_->subModes.clear();
    struct Case {
        int32_t x, y;
        std::vector<int32_t> modes;
    };
    for (const Case& c : {Case{525, 85, {161, 1}}, Case{45, 265, {162, 1}}, Case{285, 265, {1}}}) {
        tap(c.x + 115, c.y + 85);
        tap(131 + 30, 35);  // the service crumb
        EXPECT_EQ(requests_->subModes, c.modes) << c.x << ", " << c.y;
        requests_->subModes.clear();
    }
}

// The update page and each of its routine cards name the three buttons, live or greyed, with
// their help pages' headings, and the buttonhole calibration its page beside the crumbs.
TEST_F(MachineSettings, TheServicePagesNameTheirButtonsFromTheirHelpPages) {
    openSection(4);
    struct Page {
        int32_t card;
        std::vector<const char*> helps;
    };
    for (const Page& p :
         {Page{1, {"w4709", "w5069", "w5070"}}, Page{6, {"w4709", "w5069", "w5070"}},
          Page{7, {"w4709", "w5069", "w5070"}}, Page{8, {"w4709", "w5069", "w5070"}}, Page{2, {"w4907"}}}) {
        select("serviceDeck", p.card);
        const std::vector<std::string> texts = shownTexts();
        for (const char* help : p.helps) {
            const std::string heading = helpHeading(help);
            ASSERT_FALSE(heading.empty()) << help;
            EXPECT_EQ(std::count(texts.begin(), texts.end(), heading), 1) << "card " << p.card << ": " << heading;
        }
    }
}

// The menus and the log page name themselves beside their crumbs with the heading of the help
// page of the tile that opens them.
TEST_F(MachineSettings, TheMenusNameTheirPageBesideTheirCrumbs) {
    struct Page {
        std::vector<std::pair<const char*, int32_t>> cards;  // shown one after the other
        const char* help;
    };
    const Page pages[] = {
        {{{"setupPageDeck", 1}, {"sewingSettingsDeck", 0}}, "w4608"},
        {{{"setupPageDeck", 6}, {"machineSettingsDeck", 0}}, "w5066"},
        {{{"machineSettingsDeck", 3}, {"infoDeck", 0}}, "w4612"},
        {{{"infoDeck", 3}}, "w5076"},
        {{{"machineSettingsDeck", 4}, {"serviceDeck", 0}}, "w5068"},
    };
    for (const Page& p : pages) {
        for (const auto& [deck, card] : p.cards) select(deck, card);
        const std::string heading = helpHeading(p.help);
        ASSERT_FALSE(heading.empty()) << p.help;
        const std::vector<std::string> texts = shownTexts();
        EXPECT_EQ(std::count(texts.begin(), texts.end(), heading), 1) << heading;
    }
}

TEST_F(MachineSettings, ARoutineStartsHalfASecondAfterItsCardShowsAndReturnsAfterItPassed) {
    openSection(4);
    tap(285 + 115, 85 + 85);
    ASSERT_EQ(shownCard("serviceDeck"), 1);
    requests_->subModes.clear();
    tap(495 + 82, 240 + 35);
    ASSERT_EQ(shownCard("serviceDeck"), 7);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{20}));
    EXPECT_EQ(shownCard("saveStateDeck"), 0);
    onKit_.ticks(9);
    flush();
    EXPECT_TRUE(bus_requests_->commands().empty());
    onKit_.ticks(1);
    flush();
    threads_.drain();
    EXPECT_EQ(bus_requests_->commands(), (std::vector<int32_t>{0}));
    onKit_.ticks(40);
    flush();
    threads_.drain();
    EXPECT_EQ(bus_requests_->commands().size(), 1u);
    // Running: a touch of the routine button stops it.
    respond(1);
    EXPECT_EQ(shownCard("saveStateDeck"), 1);
    tap(495 + 82, 240 + 35);
    threads_.drain();
    EXPECT_EQ(bus_requests_->commands(), (std::vector<int32_t>{0, 2}));
    // Passed: the banner for 1.2 s, then the update page, which asks for idle.
    respond(3);
    EXPECT_EQ(shownCard("saveStateDeck"), 3);
    requests_->subModes.clear();
    onKit_.ticks(23);
    flush();
    EXPECT_EQ(shownCard("serviceDeck"), 7);
    onKit_.ticks(1);
    flush();
    EXPECT_EQ(shownCard("serviceDeck"), 1);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{1}));
}

TEST_F(MachineSettings, TheButtonholeCalibrationSavesEachTimeItPasses) {
    openSection(4);
    requests_->subModes.clear();
    tap(45 + 115, 85 + 85);
    ASSERT_EQ(shownCard("serviceDeck"), 2);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{93}));
    // The card names its steps and the channels' results, which its help page explains, the steps
    // in the card's words: it sends no command itself.
    for (const char* t : {"Not yet started", "Channel sensitivity", "A = ", "B = "}) EXPECT_EQ(count(t), 1) << t;
    struct Step {
        const char* number;
        const char* words;
    };
    for (const Step& step : {Step{"1. ", "Attach the buttonhole foot 3A"}, Step{"2. ", "Lower the presser foot"}}) {
        EXPECT_EQ(count(step.words), 1) << step.words;
        EXPECT_TRUE(helpPageSays("w4907", std::string(step.number) + step.words + ".")) << step.words;
    }
    threads_.drain();
    EXPECT_TRUE(bus_requests_->commands().empty());
    const int32_t saves = requests_->saves.load();
    // Stepping shows the blank card, no hourglass.
    respond(2);
    EXPECT_EQ(card("calibrationStateDeck"), 2);
    EXPECT_EQ(shownCard("calibrationStateDeck"), -1);
    respond(4);
    EXPECT_EQ(requests_->saves.load(), saves);
    respond(3);
    EXPECT_EQ(requests_->saves.load(), saves + 1);
    tap(131 + 30, 35);
    EXPECT_EQ(requests_->subModes, (std::vector<int32_t>{93, 1}));
    onUi([this] { app_->setupApp()->showMainWindow(3, 93); });
    flush();
    tap(45 + 115, 85 + 85);
    respond(3);
    EXPECT_EQ(requests_->saves.load(), saves + 2);
}

TEST_F(MachineSettings, EachResetAsksForItsScopeAndOnlyTheSewingScopesResetTheStitchSettings) {
    openSection(5);
    ASSERT_EQ(shownCard("resetDeck"), 0);
    EXPECT_EQ(requests_->subModes.back(), 102);
    // Without personal programs the first button is disabled and does nothing.
    EXPECT_FALSE(enabled("deleteProgramsButton"));
    tap(45 + 175, 85 + 55);
    EXPECT_EQ(shownCard("resetDeck"), 0);
    struct Case {
        int32_t y, card, scope;
        size_t stitchResets;
    };
    for (const Case& c : {Case{85, 4, 8, 1}, Case{205, 5, 4, 0}, Case{325, 6, 12, 1}}) {
        resets_->scopes.clear();
        const size_t before = bus_requests_->stitchResets().size();
        tap(405 + 175, c.y + 55);
        ASSERT_EQ(shownCard("resetDeck"), c.card);
        // The cancel is the card's one way back: no close button stands at the top right.
        tap(663 + 33, 50 + 34);
        ASSERT_EQ(shownCard("resetDeck"), c.card);
        // Cancel only goes back; the card has set its scope nevertheless.
        tap(440 + 65, 340 + 30);
        EXPECT_EQ(shownCard("resetDeck"), 0);
        EXPECT_TRUE(resets_->scopes.empty());
        tap(405 + 175, c.y + 55);
        tap(570 + 65, 340 + 30);
        threads_.drain();
        EXPECT_EQ(shownCard("resetDeck"), 0) << c.card;
        EXPECT_EQ(resets_->scopes, (std::vector<int32_t>{c.scope})) << c.card;
        EXPECT_EQ(bus_requests_->stitchResets().size() - before, c.stitchResets) << c.card;
    }
    EXPECT_EQ(bus_requests_->stitchResets().front(), (std::pair<int32_t, int32_t>{2, 1}));
    // Left from a confirmation card, the reset card opens on its menu again.
    tap(405 + 175, 85 + 55);
    tap(50, 35);
    EXPECT_EQ(shownCard("resetDeck"), 4);
    tap(525 + 115, 265 + 85);
    EXPECT_EQ(shownCard("resetDeck"), 0);
}

TEST_F(MachineSettings, TheHomeCardAsksForTheRunModeOneTickAfterItsHourglassShows) {
    struct Case {
        int32_t x, run;
    };
    for (const Case& c : {Case{48, 0}, Case{408, 1}}) {
        rebuild();
        onUi([this] { app_->setupApp()->showMainWindow(3, 160); });
        flush();
        ASSERT_EQ(shownCard("setupModeDeck"), 2);
        ASSERT_EQ(shownCard("homeDeck"), 0);
        const size_t before = modeChanges().size();
        tap(c.x + 171, 45 + 194);
        EXPECT_EQ(shownCard("homeDeck"), c.run + 1);
        EXPECT_EQ(modeChanges().size(), before);
        onKit_.ticks(1);
        flush();
        ASSERT_EQ(modeChanges().size(), before + 1) << c.run;
        EXPECT_EQ(modeChanges().back(), (std::pair<int32_t, int32_t>{c.run, 0}));
    }
    // Another sub-mode leaves the home card; 22 shows the busy card, and 1 the pages again.
    onUi([this] { app_->setupApp()->showMainWindow(3, 93); });
    flush();
    EXPECT_EQ(shownCard("setupModeDeck"), 2);
    onUi([this] { app_->setupApp()->showMainWindow(3, 22); });
    flush();
    EXPECT_EQ(shownCard("setupModeDeck"), 1);
    onUi([this] { app_->setupApp()->showMainWindow(3, 1); });
    flush();
    EXPECT_EQ(shownCard("setupModeDeck"), 0);
}

TEST_F(MachineSettings, TheSectionsDrawAsReviewed) {
    publish(75, 10, 100, 50, 70);
    publish(321, 10, 100, 50, 50);
    publish(322, 0, 1, 1, 1);
    publish(513, 0, 100000, 0, 1024);
    publish(456, 0, 100000, 0, 4096);
    // The versions the machine's controller gives at its start, and a new machine's stitch counts.
    publish(457, 0, 100000, 0, 49000);
    publish(474, 0, 1e9f, 0, 0);
    publish(491, 0, 1e9f, 0, 0);
    // The buttonhole sensor's calibration results as the shipped calibration gives them.
    publish(268, 0, 255, 86, 86);
    publish(269, 0, 255, 88, 88);
    onUi([] {
        testsupport::publishParameter(454, new PARI::CVariant(std::string("V34.24.20")));
        testsupport::publishParameter(455, new PARI::CVariant(std::string("Undefined Bootloader Version")));
    });
    // The built language archives, so that the list shows their entries' pictures.
    for (const char* name : {"ui_language_english.zip", "ui_language_german.zip"})
        std::filesystem::copy_file(std::string(TQX_GENERATED_APPDATA "/") + name,
                                   dir_.file(std::string("AppData/") + name));
    rebuild();
    openSection(1);
    EXPECT_TRUE(matches("setup-language"));
    tap(105, 35);
    tap(285 + 115, 85 + 85);
    EXPECT_TRUE(matches("setup-light"));
    tap(105, 35);
    tap(525 + 115, 265 + 85);
    EXPECT_TRUE(matches("setup-info-menu"));
    struct Page {
        const char* deck;
        int32_t card;
        const char* reference;
    };
    for (const Page& p : {Page{"infoDeck", 1, "setup-versions"}, Page{"infoDeck", 2, "setup-dealer"},
                          Page{"infoDeck", 3, "setup-log"}}) {
        select(p.deck, p.card);
        EXPECT_TRUE(matches(p.reference)) << p.reference;
    }
    tap(105, 35);
    tap(285 + 115, 265 + 85);
    EXPECT_TRUE(matches("setup-service-menu"));
    for (const Page& p : {Page{"serviceDeck", 1, "setup-update"}, Page{"serviceDeck", 2, "setup-buttonhole"},
                          Page{"serviceDeck", 3, "setup-threader"}, Page{"serviceDeck", 7, "setup-save"}}) {
        select(p.deck, p.card);
        EXPECT_TRUE(matches(p.reference)) << p.reference;
    }
    // The buttonhole calibration's routine running: its hourglass on the third step's dark card.
    select("serviceDeck", 2);
    respond(1);
    EXPECT_TRUE(matches("setup-buttonhole-running"));
    select("serviceDeck", 0);
    select("machineSettingsDeck", 5);
    EXPECT_TRUE(matches("setup-reset"));
    tap(405 + 175, 325 + 55);
    EXPECT_TRUE(matches("setup-reset-confirm"));
    onUi([this] { app_->setupApp()->showMainWindow(3, 22); });
    EXPECT_TRUE(matches("setup-restore"));
    onUi([this] { app_->setupApp()->showMainWindow(3, 160); });
    EXPECT_TRUE(matches("setup-home"));
}

// The appearance page names what it sets: the welcome text, the colour themes of the folder's
// skins and the wallpapers of the current one, each swatch numbered in its list's order; a theme
// keeps the wallpaper's number and a wallpaper the theme's.
TEST_F(MachineSettings, TheAppearancePageNamesWhatItSetsAndEachSwatchInOrder) {
    for (const char* name : {"ui_skin_1.zip", "ui_skin_2.zip"})
        std::filesystem::copy_file(std::string(TQX_GENERATED_APPDATA "/") + name,
                                   dir_.file(std::string("AppData/") + name));
    onUi([] {
        testsupport::publishParameter(335, new PARI::CVariant(int32_t{102}));
        testsupport::publishParameter(259, new PARI::CVariant(std::string("Welcome")));
    });
    rebuild();
    tap(525 + 115, 85 + 85);
    ASSERT_EQ(shownCard("setupPageDeck"), 5);
    EXPECT_TRUE(matches("setup-appearance"));
    tap(49 + 220 + 125, 150 + 35);   // the second theme, beside the first
    tap(515 + 125, 150 + 140 + 35);  // the third wallpaper
    EXPECT_EQ(changesOf(335), (std::vector<float>{202, 103}));
    // A skin the folder lacks, so that the program's picture factory holds no archive of this
    // test's folder past its end.
    onUi([] { testsupport::publishParameter(335, new PARI::CVariant(int32_t{9901})); });
    flush();
}

TEST_F(MachineSettings, OnADebugMachineTheLogShowsItsSnapshotTenLinesAPage) {
    LogRecords log;
    TCSI::ITraceControlMgr* kept = TCSI::ITraceControlMgr::getInstance();
    TCSI::ITraceControlMgr::setInstance(&log);
    for (int32_t i = 0; i < 25; ++i)
        log.records.emplace_back("Source", i == 0 ? 2 : 4, "record " + std::to_string(i), "WinThread", 0);
    onUi([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(259, new PARI::CVariant(std::string("DEBUG")))));
    });
    flush();
    openSection(3);
    select("infoDeck", 3);
    ASSERT_TRUE(shown("debugPanel"));
    // The list opens on the page of the latest record: the third, its last five lines blank.
    const auto first = [&] {
        int32_t index = -1;
        onUi([&] { index = dynamic_cast<UIF::CUIFList*>(widget("traceLogList"))->firstIndex(); });
        return index;
    };
    EXPECT_EQ(first(), 20);
    EXPECT_TRUE(enabled("logPrev"));
    EXPECT_FALSE(enabled("logNext"));
    tap(43 + 35, 75 + 310 + 30);
    tap(43 + 35, 75 + 310 + 30);
    EXPECT_EQ(first(), 0);
    EXPECT_FALSE(enabled("logPrev"));
    EXPECT_TRUE(enabled("logNext"));
    TCSI::ITraceControlMgr::setInstance(kept);
}

TEST_F(MachineSettings, ACancelledDealerEditChangesNothingAndAConfirmedOneSendsTheText) {
    UICUtil::IUIWinMsgBox::IFactory* kept = UICUtil::IUIWinMsgBox::factory();
    auto* boxes = new ScriptedBoxes();
    UICUtil::IUIWinMsgBox::setFactory(boxes);
    openSection(3);
    select("infoDeck", 2);
    tap(55 + 35, 91 + 35);
    EXPECT_EQ(boxes->types, (std::vector<int32_t>{5}));
    EXPECT_TRUE(changesOf(284).empty());
    boxes->result = 0;
    boxes->text = "Dealer";
    tap(55 + 35, 91 + 35);
    EXPECT_EQ(boxes->types.size(), 2u);
    EXPECT_EQ(changesOf(284).size(), 1u);
    UICUtil::IUIWinMsgBox::setFactory(kept);
    delete boxes;
}

// A dealer line keeps its name once it holds a text: the name at the top of its field, the text
// under it.
TEST_F(MachineSettings, ADealerLineKeepsItsNameOnceItHoldsAText) {
    openSection(3);
    select("infoDeck", 2);
    EXPECT_EQ(count("First name"), 1);
    testsupport::publishAndSettle(
        threads_, ui_, kit_,
        testsupport::announcedParameter(284, new PARI::CVariant(std::string("Sewing Centre")), nullptr, nullptr,
                                        new PARI::CVariant(std::string(""))));
    flush();
    EXPECT_EQ(count("First name"), 1);
    EXPECT_TRUE(shown("dealerText1"));
    EXPECT_EQ(textOf("dealerText1"), "Sewing Centre");
}

// A touch on a dealer line's text opens the same box as its button, for that line alone.
TEST_F(MachineSettings, ATouchOnADealerLineItselfEditsThatLine) {
    UICUtil::IUIWinMsgBox::IFactory* kept = UICUtil::IUIWinMsgBox::factory();
    auto* boxes = new ScriptedBoxes();
    UICUtil::IUIWinMsgBox::setFactory(boxes);
    boxes->result = 0;
    boxes->text = "Dealer";
    openSection(3);
    select("infoDeck", 2);
    const int32_t lines[] = {90, 180, 270, 360};
    for (int32_t i = 0; i < 4; ++i) {
        tap(135 + 305, lines[i] + 35);
        EXPECT_EQ(boxes->types.size(), static_cast<size_t>(i + 1)) << "line " << i + 1;
        for (int32_t n = 0; n < 4; ++n)
            EXPECT_EQ(changesOf(284 + n).size(), n <= i ? 1u : 0u) << "line " << i + 1 << ", parameter " << 284 + n;
    }
    UICUtil::IUIWinMsgBox::setFactory(kept);
    delete boxes;
}

}  // namespace uickelto2_tests
