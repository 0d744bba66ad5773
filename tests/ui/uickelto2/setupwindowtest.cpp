/*
 * Drives the setup window through the shell on the test kit and checks its widget tree, its card
 * decks and the save message. The fixture enters run mode 3, sub-mode 1 and fetches the window;
 * the tests then show it, advance ticks and look at the decks. Calls into the window go through
 * onUi, and a flush or settle follows before the results are read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "pari/cmsgparsaveparametersettings.h"
#include "kitonui.h"
#include "pictures.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uickelto2/cuisubappsetup.h"
#include "uickelto2/cuiwinsetup.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifpanel.h"
#include "uif/iuifbitmapstreamfactory.h"

namespace uickelto2_tests {

namespace {

const std::string kSetupReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

struct SettingSaves : PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver {
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { ++saves; }
    // Atomic because the receiver lives on the UI side while the test body reads the count.
    std::atomic<int32_t> saves{0};
};

}  // namespace

// The setup run mode's window on the kit, with the UI's pictures.
class SetupWindow : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        showPictures();
        // The receiver exists before the mode is entered, so a save sent during entry would be
        // counted too.
        onUi([this] { saves_ = new SettingSaves(); });
        ASSERT_TRUE(enter(3, 1));
        window_ = app_->setupApp()->mainWindow();
        ASSERT_NE(window_, nullptr);
    }
    void TearDown() override {
        // Goes before the base teardown, while onUi can still run. If SetUp stopped early the
        // pointer may still be null, and deleting null does nothing.
        onUi([this] { delete saves_; });
        ShellFixture::TearDown();
    }
    void show() {
        onUi([this] { app_->setupApp()->showMainWindow(3, 1); });
        flush();
    }
    void flush() { onKit_.flush(); }
    // Counts the manager's direct children only; widgets nested inside a window don't change the
    // number.
    int32_t children() {
        int32_t n = 0;
        for (peg::PegThing* c = kit_.manager().firstChild(); c != nullptr; c = c->nextSibling()) ++n;
        return n;
    }
    // The card the deck shows: its index, -1 none.
    int32_t shownCard(const char* deck) {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(window_->widgetNamed(deck));
        // -2 keeps a missing or wrongly typed deck apart from a deck that shows no card. A card
        // counts as shown when its widget has the deck as parent.
        if (d == nullptr) return -2;
        for (size_t i = 0; i < d->cards().size(); ++i)
            if (d->cards()[i]->widget() != nullptr && d->cards()[i]->widget()->parent() == d)
                return static_cast<int32_t>(i);
        return -1;
    }
    // The card the deck's model selects (an empty card leaves the deck drawing nothing).
    float selectedCard(const char* deck) {
        auto* d = dynamic_cast<UIF::CUIFCardDeck*>(window_->widgetNamed(deck));
        // Subtracting the minimum gives an index from 0 wherever the model's range starts.
        return d != nullptr ? d->model()->value() - d->model()->minimum() : -1;
    }
    // The hourglass first, one tick later the content and its cards.
    void expectHourglassThenContent() {
        // Call this straight after a show that built the tree, before any tick, or the hourglass
        // card is already gone. The page deck is checked by its model because its first card may
        // draw nothing. The three further ticks prove that the start deck stays on the content.
        EXPECT_EQ(shownCard("setupStartDeck"), 0);
        onKit_.ticks(1);
        flush();
        EXPECT_EQ(shownCard("setupStartDeck"), 1);
        EXPECT_EQ(shownCard("setupModeDeck"), 0);
        EXPECT_EQ(selectedCard("setupPageDeck"), 0);
        onKit_.ticks(3);
        EXPECT_EQ(shownCard("setupStartDeck"), 1);
    }

    testsupport::UiKit kit_;
    // Declared after kit_ because it takes a reference to it, and members are built in order of
    // declaration.
    KitOnUi onKit_{threads_, ui_, kit_};
    UICKelto2::CUIWinSetup* window_ = nullptr;
    SettingSaves* saves_ = nullptr;
};

TEST_F(SetupWindow, ItIsBuiltOnceAndItsTeardownAsksForTheSaveOnce) {
    const int32_t before = children();
    show();
    UIF::CUIFPanel* root = window_->rootWidget();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), &kit_.manager());
    EXPECT_EQ(children(), before + 1);
    EXPECT_NE(root->status() & 0x8000, 0);
    EXPECT_EQ(window_->widgetNamed("setupHourglassCard")->status() & 0x8000, 0);
    struct Deck {
        const char* name;
        size_t cards;
    };
    for (const Deck& d : {Deck{"setupStartDeck", 2}, Deck{"setupModeDeck", 3}, Deck{"setupPageDeck", 7}}) {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(window_->widgetNamed(d.name));
        ASSERT_NE(deck, nullptr) << d.name;
        EXPECT_EQ(deck->cards().size(), d.cards) << d.name;
        // The model's range must cover the cards exactly: 7 cards need a maximum 6 above the
        // minimum.
        EXPECT_EQ(deck->model()->maximum(), deck->model()->minimum() + static_cast<float>(d.cards - 1)) << d.name;
    }
    for (const char* card : {"setupMainMenuCard", "machineSettingsCard", "restoreSettingsCard", "setupHomeCard"})
        EXPECT_NE(window_->widgetNamed(card), nullptr) << card;
    expectHourglassThenContent();
    // Compared only after the hourglass has passed, so the picture is that of the main menu.
    EXPECT_TRUE(testsupport::matchesReference(kSetupReferences, "setup-main-menu", kit_.screen(), {0, 0, 799, 479}));

    // Shown again without a teardown: the same tree, nothing added.
    show();
    EXPECT_EQ(window_->rootWidget(), root);
    EXPECT_EQ(children(), before + 1);

    // The second release finds nothing left to tear down and must not ask for another save, hence
    // a count of 1 below, not 2.
    onUi([this] {
        window_->releaseWidgets();
        window_->releaseWidgets();
    });
    onKit_.settle();
    EXPECT_EQ(window_->rootWidget(), nullptr);
    EXPECT_EQ(children(), before);
    EXPECT_EQ(saves_->saves.load(), 1);

    // A fresh tree passes through the hourglass again.
    show();
    ASSERT_NE(window_->rootWidget(), nullptr);
    expectHourglassThenContent();
    EXPECT_EQ(saves_->saves.load(), 1);
}

TEST_F(SetupWindow, TheModeCardFollowsTheSetupSubModes) {
    show();
    // One tick moves the start deck from the hourglass to the content that holds the mode deck.
    onKit_.ticks(1);
    // The order makes the deck stay on card 1 for 22 and 5, then go 2, 0, 2, 0, so card 2 is both
    // entered and left twice.
    for (const auto& [subMode, card] : {std::pair{22, 1}, {5, 1}, {160, 2}, {0, 0}, {160, 2}, {1, 0}}) {
        // The init capture copies subMode, since C++17 doesn't let a lambda capture a structured
        // binding by name.
        onUi([&, subMode = subMode] { app_->setupApp()->showMainWindow(3, subMode); });
        flush();
        EXPECT_EQ(selectedCard("setupModeDeck"), card) << subMode;
        EXPECT_EQ(shownCard("setupModeDeck"), card) << subMode;
    }
}

// The constructor runs in a child process, so its abort doesn't end the test program; the text
// must appear in what the child writes to stderr.
TEST(SetupWindowDeathTest, AWindowWithoutOwnerIsFatal) { EXPECT_DEATH(UICKelto2::CUIWinSetup(nullptr), "cuiwinsetup"); }

}  // namespace uickelto2_tests
