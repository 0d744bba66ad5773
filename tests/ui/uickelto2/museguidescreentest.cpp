// The sewing advice window on the kit: its tree as the tables build it, and the window opened by
// the show-advice action of the sewing run mode over the shipped advice file, shown modally
// while the test's steps tap through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pictures.h"
#include "shellfixture.h"
#include "shownnames.h"
#include "support/tempdir.h"
#include "support/uikit.h"
#include "uickelto2/cuicsewwinmuseguide.h"
#include "uickelto2/cuisubappsewing.h"
#include "uicsew/cuiactionsewshowmuseguide.h"
#include "uicsew/cuicsewmuseguide.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuifpanel.h"

namespace uickelto2_tests {

using display::DisplayEvent;

namespace {

const std::string kAdviceReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

// Widgets by kind over the whole tree, the cards a deck does not show included.
struct Totals {
    std::map<std::string, int32_t> counts;
    void visit(peg::PegThing* thing) {
        if (auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(thing)) {
            ++counts["deck"];
            for (UIF::CUIFCardDeck::CCard* card : deck->cards()) {
                ++counts["card"];
                visit(card->widget());
            }
            return;
        }
        if (dynamic_cast<UIF::CUIFHTMLPanel*>(thing) != nullptr)
            ++counts["html"];
        else if (dynamic_cast<UIF::CUIFPanel*>(thing) != nullptr)
            ++counts["panel"];
        else if (dynamic_cast<UIF::CUIFActionButton*>(thing) != nullptr)
            ++counts["button"];
        else if (dynamic_cast<UIF::CUIFList*>(thing) != nullptr)
            ++counts["list"];
        for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) visit(c);
    }
};

}  // namespace

class MuseGuideScreen : public ShellFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.file("AppData"));
        std::filesystem::copy_file(TQX_APPDATA_DIR "/SewMuseGuide1.xml", dir_.file("AppData/SewMuseGuide1.xml"));
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir_.file("prog")));
        ShellFixture::SetUp();
        showPictures({TQX_UI_TABLES_DIR "/museguidepictures.csv"});
        kit_.queue().idleHook = [this] {
            UIF::CUIFWidget::flushInvalidArea();
            if (step_ >= steps_.size()) return false;
            steps_[step_++]();
            return true;
        };
    }
    void TearDown() override {
        kit_.queue().idleHook = nullptr;
        ShellFixture::TearDown();
        FSAI::IAbstractFactory::deleteInstance();
    }
    UICSew::CUICSewMuseGuide* advice() { return app_->sewingApp()->museGuide(); }
    // The show-advice action of the sewing run mode (function 38) on the UI thread; the steps
    // run one by one while the window waits, each after the kit has handled the one before.
    // Answers whether every step ran before the window ended.
    bool openAdvice(std::vector<std::function<void()>> steps) {
        steps_ = std::move(steps);
        step_ = 0;
        threads_.runOn(ui_, [this] { app_->sewingApp()->showMuseGuideAction()->performWithValue(1); });
        threads_.drain();
        return step_ == steps_.size();
    }
    std::function<void()> tap(int32_t x, int32_t y) {
        return [=, this] {
            kit_.display().inject(DisplayEvent::of(DisplayEvent::Kind::ButtonDown, x, y));
            kit_.display().inject(DisplayEvent::of(DisplayEvent::Kind::ButtonUp, x, y));
        };
    }
    // The first list shown on the screen, searched depth first.
    static const UIF::CUIFList* shownList(const peg::PegThing* thing) {
        if (const auto* list = dynamic_cast<const UIF::CUIFList*>(thing); list && thing->isVisible()) return list;
        for (const peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling())
            if (const UIF::CUIFList* found = shownList(c)) return found;
        return nullptr;
    }
    std::function<void()> tick() {
        return [this] { kit_.display().injectTick(); };
    }
    std::function<void()> expectScreen(const char* reference) {
        return [=, this] {
            EXPECT_TRUE(testsupport::matchesReference(kAdviceReferences, reference, kit_.screen(), {0, 0, 799, 479}));
        };
    }

    testsupport::TempDir dir_;
    testsupport::UiKit kit_;
    std::vector<std::function<void()>> steps_;
    size_t step_ = 0;
};

TEST_F(MuseGuideScreen, TheTreeHoldsEveryWidgetOfItsTables) {
    ASSERT_TRUE(enter(0, 0));
    Totals totals;
    threads_.runOn(ui_, [&] {
        UICKelto2::CUICSewWinMuseGuide window(advice());
        UIF::CUIFWidget* root = window.createWidgets();
        totals.visit(root);
        // The fabric list offers the shipped file's twelve fabrics, the icon decks follow it.
        auto* fabrics = dynamic_cast<UIF::CUIFList*>(window.widgetNamed("fabricList"));
        ASSERT_NE(fabrics, nullptr);
        EXPECT_EQ(fabrics->itemCount(), 12);
        EXPECT_EQ(advice()->fabrics().size(), 12u);
        auto* pages = dynamic_cast<UIF::CUIFCardDeck*>(window.widgetNamed("pageDeck"));
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->model(), advice()->stepModel());
        EXPECT_EQ(window.widgetNamed("nothing"), nullptr);
        delete root;
    });
    threads_.drain();
    const std::map<std::string, int32_t> expected = {{"deck", 19},   {"card", 113}, {"button", 56},
                                                     {"panel", 155}, {"html", 6},   {"list", 2}};
    EXPECT_EQ(totals.counts, expected);
}

TEST_F(MuseGuideScreen, TheWindowShowsFabricsThenTechniquesAndAHelpCard) {
    ASSERT_TRUE(enter(0, 0));
    EXPECT_TRUE(openAdvice({
        tick(),  // the waiting card steps on to the content
        tick(),
        expectScreen("museguide-fabrics"),
        [this] {
            // The fabric tiles stand side by side inside their list.
            const UIF::CUIFList* fabrics = shownList(&kit_.manager());
            ASSERT_NE(fabrics, nullptr);
            EXPECT_TRUE(testsupport::childrenApart(*fabrics));
        },
        tap(140, 150),  // the first fabric
        tick(),
        [this] {
            EXPECT_EQ(advice()->selectedFabric(), 0);
            EXPECT_TRUE(UICSew::IUICSewWinMuseGuide::isShown());
        },
        tap(100, 145),  // its first technique
        [this] { EXPECT_EQ(advice()->selectedTechnique(), 0); },
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        expectScreen("museguide-technique"),
        tap(400, 180),  // the needle's "more" mark: its help card
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        tick(),
        expectScreen("museguide-help"),
        tap(766, 34),  // close
    }));
    EXPECT_FALSE(UICSew::IUICSewWinMuseGuide::isShown());
}

// The reinforcement and stabiliser rows say whether the technique recommends them: the first
// fabric's seam asks for neither, its buttonhole for a stabiliser.
TEST_F(MuseGuideScreen, TheReinforcementAndStabiliserRowsSayWhetherTheTechniqueNeedsThem) {
    ASSERT_TRUE(enter(0, 0));
    std::vector<std::string> seam;
    std::vector<std::string> buttonhole;
    const auto shownTexts = [this](std::vector<std::string>& into) {
        return [&into, this] { collectShownTexts(&kit_.manager(), into); };
    };
    std::vector<std::function<void()>> steps{tick(), tick(), tap(140, 150), tick(), tap(100, 145)};
    for (int i = 0; i < 10; ++i) steps.push_back(tick());
    steps.push_back(shownTexts(seam));
    steps.push_back(tap(100, 245));  // the buttonhole tile
    for (int i = 0; i < 10; ++i) steps.push_back(tick());
    steps.push_back(shownTexts(buttonhole));
    steps.push_back(tap(766, 34));
    EXPECT_TRUE(openAdvice(steps));
    const auto has = [](const std::vector<std::string>& texts, const char* text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(has(seam, "Reinforcement: no"));
    EXPECT_TRUE(has(seam, "Stabiliser: no"));
    EXPECT_TRUE(has(buttonhole, "Reinforcement: no"));
    EXPECT_TRUE(has(buttonhole, "Stabiliser: yes"));
}

TEST_F(MuseGuideScreen, TheShowActionWhileTheWindowIsOpenClosesIt) {
    ASSERT_TRUE(enter(0, 0));
    bool shownInside = false;
    EXPECT_TRUE(openAdvice({tick(), [&] {
                                shownInside = UICSew::IUICSewWinMuseGuide::isShown();
                                app_->sewingApp()->showMuseGuideAction()->performWithValue(1);
                            }}));
    EXPECT_TRUE(shownInside);
    EXPECT_FALSE(UICSew::IUICSewWinMuseGuide::isShown());
    // Opened anew, the window works as before.
    EXPECT_TRUE(openAdvice({tick(), tap(766, 34)}));
    EXPECT_FALSE(UICSew::IUICSewWinMuseGuide::isShown());
}

}  // namespace uickelto2_tests
