#include <gtest/gtest.h>

#include "peg/pegthing.h"
#include "shellfixture.h"
#include "support/uikit.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiffader.h"
#include "uif/cuifpanel.h"

namespace uickelto2_tests {

// A thing of the tree that notes its end.
class Watched : public peg::PegThing {
public:
    explicit Watched(bool& gone) : PegThing(peg::PegRectangle::sized(0, 0, 10, 10)), gone_(gone) {}
    ~Watched() override { gone_ = true; }

private:
    bool& gone_;
};

// The embroidery run mode of the main application on the kit.
class EbyShell : public ShellFixture {
protected:
    testsupport::UiKit kit_;
};

// The sub-application holds its window from its creation; showing it builds the tree once, and
// leaving the run mode releases it.
TEST_F(EbyShell, ShowingBuildsTheTreeOnceAndLeavingTheModeReleasesIt) {
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_NE(embroidery, nullptr);
    UICKelto2::CUIWinEmbroidery* window = embroidery->mainWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->owner(), embroidery);
    ASSERT_TRUE(enter(1, 0));
    EXPECT_EQ(embroidery->mainWindow(), window);
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    UIF::CUIFPanel* root = window->rootWidget();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->parent(), &kit_.manager());
    EXPECT_NE(root->status() & 0x8000, 0);

    // A second show makes no widget and only queues one redraw of the whole screen.
    const size_t queued = kit_.queue().size();
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    EXPECT_EQ(window->rootWidget(), root);
    EXPECT_EQ(kit_.queue().size(), queued + 1);

    bool gone = false;
    threads_.runOn(ui_, [&] { root->add(new Watched(gone), false); });
    threads_.drain();
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window->rootWidget(), nullptr);
    EXPECT_EQ(window->widgetNamed("workDeck"), nullptr);
    EXPECT_TRUE(gone);
}

// The four top decks: their models and upper bounds (minimum + cards - 1), and the work
// deck's cards picked by their value.
TEST_F(EbyShell, TheTopDecksTakeTheirModelsAndUpperBounds) {
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_TRUE(enter(1, 0));
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    UICKelto2::CUIWinEmbroidery* window = embroidery->mainWindow();
    struct Deck {
        const char* name;
        int32_t cards;  // held now
        float bound;    // above the minimum; -1 for a model that keeps its own
        const char* parent;
    };
    const Deck decks[] = {
        {"outerDeck", 2, 1, "root"},
        {"screenDeck", 2, 1, "backgroundCard"},
        {"mainDeck", 7, 6, "mainCard"},
        {"workDeck", 30, -1, "workCard"},  // the control keeps its own range
    };
    for (const Deck& d : decks) {
        auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed(d.name));
        ASSERT_NE(deck, nullptr) << d.name;
        EXPECT_EQ(deck->cards().size(), static_cast<size_t>(d.cards)) << d.name;
        if (d.bound >= 0) {
            EXPECT_EQ(deck->model()->maximum(), deck->model()->minimum() + d.bound) << d.name;
        }
        EXPECT_EQ(deck->parent(), window->widgetNamed(d.parent)) << d.name;
        EXPECT_NE(deck->status() & 0x8000, 0) << d.name;
    }
    auto* main = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed("mainDeck"));
    EXPECT_NE(dynamic_cast<UIF::CUIFFader::CModel*>(main->model()), nullptr);
    auto* work = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed("workDeck"));
    EXPECT_EQ(work->model(), embroidery->getControl());
    // The control's screen mode picks the card of that value (none for a mode without a card).
    float mode = -1;
    UIF::CUIFWidget* shown = nullptr;
    threads_.runOn(ui_, [&] {
        mode = work->model()->value();
        shown = work->currentCard() != nullptr ? work->currentCard()->widget() : nullptr;
    });
    threads_.drain();
    const char* expected = mode == 0 ? "designBrowserCard" : mode == 6 ? "designEditCard" : "";
    EXPECT_EQ(shown, window->widgetNamed(expected)) << "mode " << mode;
}

// The main deck's card changes only when the exit fader registered on its model has ended its
// slide: one step per kit tick, duration / 50 steps.
TEST_F(EbyShell, TheMainDeckChangesCardOnlyAfterTheExitFadersSlide) {
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_TRUE(enter(1, 0));
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    kit_.settle();
    UICKelto2::CUIWinEmbroidery* window = embroidery->mainWindow();
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed("mainDeck"));
    ASSERT_NE(deck, nullptr);
    auto* model = dynamic_cast<UIF::CUIFFader::CModel*>(deck->model());
    ASSERT_NE(model, nullptr);
    auto shown = [&] { return deck->currentCard() != nullptr ? deck->currentCard()->widget() : nullptr; };
    struct Slide {
        int32_t ms;
        int32_t steps;
        int32_t card;
    };
    UIF::CUIFWidget* workCard = window->widgetNamed("workCard");
    for (const Slide& slide : {Slide{500, 10, 1}, Slide{400, 8, 2}}) {
        // Back on card 0 at once, without a fader.
        threads_.runOn(ui_, [&] {
            model->registerExitFader(nullptr);
            model->setValue(model->minimum());
        });
        threads_.drain();
        ASSERT_EQ(shown(), workCard);
        const float minimum = model->minimum();
        threads_.runOn(ui_, [&] {
            model->registerExitFader(new UIF::CUIFFader(workCard, 1, 800, 0, 0, slide.ms, nullptr, 2));
            model->setValue(minimum + static_cast<float>(slide.card));
        });
        threads_.drain();
        kit_.settle();
        kit_.ticks(slide.steps - 1);
        EXPECT_EQ(model->value(), minimum) << slide.ms;
        EXPECT_EQ(shown(), workCard) << slide.ms;
        kit_.ticks(1);
        EXPECT_EQ(model->value(), minimum + static_cast<float>(slide.card)) << slide.ms;
        // The side cards are still blank: the deck shows none of them.
        EXPECT_NE(shown(), workCard) << slide.ms;
    }
    threads_.runOn(ui_, [&] { model->registerExitFader(nullptr); });
    threads_.drain();
}

// Leaving the run mode in the middle of a 500 ms slide: the tree goes, the kit's timer runs on
// without reaching it, and the slide's end action never changes the card.
TEST_F(EbyShell, LeavingTheModeDuringASlideStopsItWithoutItsEndAction) {
    UICKelto2::CUISubAppEmbroidery* embroidery = app_->embroideryApp();
    ASSERT_TRUE(enter(1, 0));
    threads_.runOn(ui_, [&] { embroidery->showMainWindow(1, 0); });
    threads_.drain();
    kit_.settle();
    UICKelto2::CUIWinEmbroidery* window = embroidery->mainWindow();
    auto* deck = dynamic_cast<UIF::CUIFCardDeck*>(window->widgetNamed("mainDeck"));
    ASSERT_NE(deck, nullptr);
    auto* model = dynamic_cast<UIF::CUIFFader::CModel*>(deck->model());
    ASSERT_NE(model, nullptr);
    bool gone = false;
    UIF::CUIFFader* fader = nullptr;
    threads_.runOn(ui_, [&] {
        fader = new UIF::CUIFFader(window->widgetNamed("workCard"), 1, 800, 0, 0, 500, nullptr, 2);
        fader->add(new Watched(gone), false);
        model->registerExitFader(fader);
        model->setValue(model->minimum() + 1);
    });
    threads_.drain();
    kit_.settle();
    kit_.ticks(4);
    ASSERT_TRUE(fader->isRunning());
    ASSERT_TRUE(enter(0, 0));
    EXPECT_TRUE(gone);  // the fader went with the deck's model
    EXPECT_EQ(window->rootWidget(), nullptr);
    kit_.ticks(20);
}

// The embroidery mode draws its design pictures at 90 x 90 pixels, so that in the browser's
// 130-pixel tiles they leave the tile's name above them clear.
TEST_F(EbyShell, TheDesignPicturesAreDrawnAtNinetyPixels) {
    ASSERT_TRUE(enter(1, 0));
    EXPECT_EQ(UICEby::CUICEbyCombinedDesign::getThumbnailWidth(), 90);
    EXPECT_EQ(UICEby::CUICEbyCombinedDesign::getThumbnailHeight(), 90);
}

}  // namespace uickelto2_tests
