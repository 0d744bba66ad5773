/*
 * Drives a card deck through its value model or its step timer and checks which card it then
 * holds, where that card hangs and what colour it paints. The fixture builds decks and coloured
 * cards and logs its cards in creation order in one vector, so a deck's current card can be told
 * as an index. A test changes the model, clicks a bound button or lets ticks pass, settles the kit
 * where painting matters, and then compares. The log lasts for the whole test, so tests that build
 * further decks and compare indices empty it in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifmaxvaluemodel.h"
#include "uif/cuifvisuallook.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

class CardDeckTest : public ::testing::Test {
protected:
    CardDeckTest() { shown->setVisible(true); }
    // A deck at (100, 100) of 200 x 100 over a 0..maximum model with `count` coloured cards.
    CUIFCardDeck* deck(int32_t count, float maximum = 10) {
        // A new model starts at value 0 in these tests, so by position the deck begins at its
        // first card.
        auto* model = new CUIFDefaultValueModel;
        model->setMaximum(maximum);
        auto* d = new CUIFCardDeck(100, 100, 200, 100, model, 0, 0);
        for (int32_t i = 0; i < count; ++i) d->addCard(card(i));
        return d;
    }
    TestWidget* card(int32_t i) {
        auto* w = new TestWidget(0, 0, 200, 100, shown.get());
        // Gives card 0 the colour 0x100000, card 1 0x200000 and card 4 0x500000, so one pixel
        // tells which card is painted. From i = 15 on the product would no longer fit 24 bits.
        w->visualAspect(0)->fillColor().setPacked(0x100000u * static_cast<uint32_t>(i + 1));
        // Cards carry 0, 10, 20 and so on, which is what selection modes 1 and 2 compare with the
        // model's value.
        w->setIntValue(10 * i);
        cards.push_back(w);
        return w;
    }
    // Finds the current card by comparing addresses with the log, so the index is the creation
    // order and not the position in the deck. Gives -1 if the deck holds no card, and also if it
    // holds a widget that card() did not make.
    int32_t shownCard(CUIFCardDeck* d) {
        for (size_t i = 0; i < cards.size(); ++i)
            if (d->currentCard() && d->currentCard()->widget() == cards[i]) return static_cast<int32_t>(i);
        return -1;
    }
    UifKit kit;
    Held<CUIFDefaultPresentationModel> shown{new CUIFDefaultPresentationModel};
    std::vector<TestWidget*> cards;
};

TEST_F(CardDeckTest, SelectionModesPickTheCard) {
    struct Case {
        int32_t mode;
        float maximum, value;
        int32_t card;
    };
    // Mode 0 takes the value as a position: 2.9 is cut to 2, 7 is past five cards and ends at the
    // last, -1 selects none. Mode 3 spreads 0..maximum over the cards, so 50 of 100 gives the
    // middle one. Mode 1 needs an equal card value: 30 finds card 3, 35 none. Mode 2 takes the
    // first card whose value is at least the model's, so 35 gives card 4, which carries 40.
    for (const Case& c : {Case{0, 10, 7, 4}, Case{0, 10, -1, -1}, Case{0, 10, 2.9f, 2}, Case{3, 100, 100, 4},
                          Case{3, 100, 50, 2}, Case{3, 100, 0, 0}, Case{1, 100, 30, 3}, Case{1, 100, 35, -1},
                          Case{2, 100, 35, 4}, Case{2, 100, 20, 2}, Case{2, 100, 0, 0}}) {
        // Without this the second round's cards would be logged from index 5 on and no expected
        // index would fit.
        cards.clear();
        CUIFCardDeck* d = deck(5, c.maximum);
        d->setSelectionMode(c.mode);
        kit.show(d);
        // The value is set after the deck is shown, so the card must follow from the model's
        // change and not from building the deck.
        d->model()->setValue(c.value);
        kit.settle();
        EXPECT_EQ(shownCard(d), c.card) << c.mode << " " << c.value;
        if (c.card >= 0) {
            EXPECT_EQ(cards[static_cast<size_t>(c.card)]->parent(), d);
            EXPECT_EQ(kit.at(150, 150), 0x100000u * static_cast<uint32_t>(c.card + 1));
        }
        kit.manager().remove(d, true);
        kit.settle();
        delete d;
    }
}

// A builder adds a deck's cards without choosing and tells it once after the last: the deck then
// holds and shows the card it would have chosen card by card, in each selection mode, with an
// empty card among them and with a deck held as a card.
TEST_F(CardDeckTest, CardsAddedWithoutChoosingAreChosenOnceAsCardByCard) {
    struct Case {
        int32_t mode;
        float maximum, value;
    };
    // Built as the tables build it: the model and the mode first, then the cards, unshown.
    auto build = [&](const Case& c, bool choose, std::vector<CUIFWidget*>& made) {
        auto* model = new CUIFDefaultValueModel;
        model->setMaximum(c.maximum);
        model->setValue(c.value);
        auto* d = new CUIFCardDeck(100, 100, 200, 100, model, 0, 0);
        d->setSelectionMode(c.mode);
        auto* inner = new CUIFCardDeck(0, 0, 200, 100, new CUIFDefaultValueModel, 0, 0);
        inner->addCard(card(5), choose);
        // The inner deck has to pick its card before the outer one takes it in, because a deck
        // without a card counts as empty.
        if (!choose) inner->modelChanged();
        // Position 1 is a widget without an aspect and position 3 the inner deck, so by position
        // the values 1 and 3 land on the special cards and 9 runs past the last.
        made = {card(0), new TestWidget(0, 0, 200, 100, shown.get()), card(2), inner, card(4)};
        for (CUIFWidget* w : made) d->addCard(w, choose);
        if (!choose) d->modelChanged();
        return d;
    };
    for (const Case& c :
         {Case{0, 10, 0}, Case{0, 10, 1}, Case{0, 10, 3}, Case{0, 10, 9}, Case{0, 10, -1}, Case{3, 100, 100},
          Case{3, 100, 30}, Case{1, 100, 20}, Case{1, 100, 35}, Case{2, 100, 35}, Case{2, 100, 40}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", value " << c.value);
        std::vector<CUIFWidget*> byCard;
        std::vector<CUIFWidget*> once;
        CUIFCardDeck* one = build(c, true, byCard);
        CUIFCardDeck* other = build(c, false, once);
        // The two decks hold different widgets, so they are compared by the position within their
        // own list; -1 stands for no card.
        auto chosen = [](CUIFCardDeck* d, const std::vector<CUIFWidget*>& made) {
            for (size_t i = 0; i < made.size(); ++i)
                if (d->currentCard() != nullptr && d->currentCard()->widget() == made[i]) return static_cast<int>(i);
            return -1;
        };
        EXPECT_EQ(chosen(other, once), chosen(one, byCard));
        // Being a child of the deck must agree too, for the chosen card as for those left out.
        for (size_t i = 0; i < once.size(); ++i) EXPECT_EQ(once[i]->parent() == other, byCard[i]->parent() == one);
        for (CUIFCardDeck* d : {one, other}) {
            kit.show(d);
            kit.settle();
        }
        // Asked again after both were shown, since showing a deck may not change the choice it
        // made unshown.
        EXPECT_EQ(chosen(other, once), chosen(one, byCard));
        for (CUIFCardDeck* d : {one, other}) {
            kit.manager().remove(d, true);
            kit.settle();
            delete d;
        }
    }
}

TEST_F(CardDeckTest, StepsAndScrollItemsOnlyByPosition) {
    CUIFCardDeck* d = kit.show(deck(3, 2));
    Held backModel(new CUIFDefaultPresentationModel);
    Held forwardModel(new CUIFDefaultPresentationModel);
    // The buttons live on the stack and are declared after the deck was made, yet they outlast it,
    // because the deck is deleted at the end of the body.
    CUIFActionButton back(0, 0, 10, 10, backModel.get(), 0, 0);
    CUIFActionButton forward(0, 0, 10, 10, forwardModel.get(), 0, 0);
    d->createBackItem(&back);
    d->createForwardItem(&forward);
    EXPECT_FALSE(backModel->isEnabled());
    EXPECT_TRUE(forwardModel->isEnabled());
    // Three clicks for two possible steps: 0 to 1, 1 to 2, and the third finds no further card.
    forward.performClickActions();
    forward.performClickActions();
    forward.performClickActions();
    EXPECT_EQ(shownCard(d), 2);
    EXPECT_FALSE(forwardModel->isEnabled());
    back.performClickActions();
    EXPECT_EQ(shownCard(d), 1);
    // By position the middle card leaves both ways open; leaving mode 0 is what closes them and
    // disables both buttons.
    d->setSelectionMode(1);
    d->model()->setValue(10);
    EXPECT_FALSE(d->canStepForward());
    EXPECT_FALSE(d->canStepBack());
    EXPECT_FALSE(forwardModel->isEnabled());
    EXPECT_FALSE(backModel->isEnabled());
    kit.manager().remove(d, true);
    delete d;  // detaches the items: the buttons' actions do nothing now
    forward.performClickActions();
}

TEST_F(CardDeckTest, ScrollItemsBoundEarlierStillStepButOnlyTheLastPairFollows) {
    CUIFCardDeck* d = kit.show(deck(2, 1));
    Held firstForwardModel(new CUIFDefaultPresentationModel);
    Held secondForwardModel(new CUIFDefaultPresentationModel);
    Held secondBackModel(new CUIFDefaultPresentationModel);
    CUIFActionButton firstForward(0, 0, 10, 10, firstForwardModel.get(), 0, 0);
    CUIFActionButton secondForward(0, 0, 10, 10, secondForwardModel.get(), 0, 0);
    CUIFActionButton secondBack(0, 0, 10, 10, secondBackModel.get(), 0, 0);
    // Bound while the deck stands at card 0 of two, so its model is enabled at this moment and
    // keeps that state.
    d->createForwardItem(&firstForward);  // a page's own button, as on every page of a paged deck
    d->createForwardItem(&secondForward);
    d->createBackItem(&secondBack);
    firstForward.performClickActions();
    EXPECT_EQ(shownCard(d), 1);
    EXPECT_FALSE(secondForwardModel->isEnabled());
    EXPECT_TRUE(secondBackModel->isEnabled());
    EXPECT_TRUE(firstForwardModel->isEnabled());  // set once when bound, no longer followed
    kit.manager().remove(d, true);
    delete d;  // detaches every item
    // The earlier button must have been detached as well, or its action would reach the deleted
    // deck.
    firstForward.performClickActions();
}

TEST_F(CardDeckTest, AnEmptyCardShowsNothingAndACardTheModelSelectsShowsAtOnce) {
    auto* model = new CUIFDefaultValueModel;
    model->setMaximum(5);
    model->setValue(1);
    auto* d = new CUIFCardDeck(100, 100, 200, 100, model, 0, 0);
    d->visualAspect(0)->fillColor().setPacked(0x00FF00);
    // Position 1 is past the only card, so the choice falls on this one, which is empty. It is not
    // made by card() and therefore not logged.
    d->addCard(new TestWidget(0, 0, 200, 100, shown.get()));  // no aspect: empty
    kit.show(d);
    EXPECT_EQ(d->currentCard(), nullptr);
    d->addCard(card(1));
    // Index 0 is the deck's second card, the first one logged. It is taken on being added, with no
    // change of the model.
    EXPECT_EQ(shownCard(d), 0);
    kit.settle();
    EXPECT_EQ(kit.at(150, 150), 0x200000u);
    d->model()->setValue(0);  // the empty card
    EXPECT_EQ(d->currentCard(), nullptr);
    // The deck's own green fill is not painted either when the selected card is empty.
    EXPECT_FALSE(d->isVisible());
}

// A deck held as a card draws nothing until its own model has told it which card to show; the
// holder, told of a change before or independently of it, first leaves it out and shows it as
// soon as it fills. A deck whose card stays empty keeps showing nothing.
TEST_F(CardDeckTest, ADeckHeldAsACardShowsItsCardAsSoonAsItFills) {
    struct Case {
        const char* name;
        bool holderOnSource;  // the holder follows the inner deck's model and is told first
    };
    for (const Case& c : {Case{"holder told first", true}, Case{"holder on its own model", false}}) {
        SCOPED_TRACE(c.name);
        cards.clear();
        // Read before the decks are shown, as the colour that must remain while nothing is drawn.
        const peg::PegColour behind = kit.at(150, 150);
        // Declared before the decks, so its reference is given up only after they have been
        // deleted in each round.
        Held source(new CUIFDefaultValueModel);
        source->setVisible(false);  // not yet announced
        source->setValue(1);
        auto* outer =
            new CUIFCardDeck(100, 100, 200, 100,
                             c.holderOnSource ? static_cast<CUIFValueModel*>(new CUIFMaxValueModel(source.get(), -1))
                                              : new CUIFDefaultValueModel,
                             0, 0);
        // The holder is given a fill so that a wrongly shown empty holder would turn the pixel
        // green.
        outer->visualAspect(0)->fillColor().setPacked(0x00FF00);
        auto* inner = new CUIFCardDeck(0, 0, 200, 100, source.get(), 0, 0);
        inner->visualAspect(0);
        inner->addCard(card(0));
        inner->addCard(card(1));
        outer->addCard(inner);
        kit.show(outer);
        EXPECT_EQ(outer->currentCard(), nullptr);
        EXPECT_EQ(kit.at(150, 150), behind);

        source->setVisible(true);  // the first announcement
        kit.settle();
        ASSERT_NE(outer->currentCard(), nullptr);
        EXPECT_EQ(inner->parent(), outer);
        EXPECT_EQ(shownCard(inner), 1);
        EXPECT_EQ(kit.at(150, 150), 0x200000u);
        source->setValue(0);
        kit.settle();
        EXPECT_EQ(kit.at(150, 150), 0x100000u);

        source->setValue(-1);  // the inner deck selects no card: empty again
        kit.settle();
        EXPECT_FALSE(outer->isVisible());
        // While the source is invisible its new value 1 does not reach the inner deck, which stays
        // empty although position 1 exists.
        source->setVisible(false);
        source->setValue(1);
        kit.settle();
        EXPECT_EQ(inner->currentCard(), nullptr);
        EXPECT_EQ(kit.at(150, 150), behind);
        source->setVisible(true);
        kit.settle();
        EXPECT_EQ(kit.at(150, 150), 0x200000u);

        kit.manager().remove(outer, true);
        kit.settle();
        delete outer;
    }
}

TEST_F(CardDeckTest, RepeatingAutoStepStartsAtTheFirstCardAndOneShotStopsAtTheLast) {
    CUIFCardDeck* d = deck(3, 2);
    // One step every two ticks. Showing the deck starts it at card 0 although the model was set to
    // 1.
    d->setAutoStep(2);
    d->model()->setValue(1);
    kit.show(d);
    EXPECT_EQ(shownCard(d), 0);
    kit.ticks(2);
    EXPECT_EQ(shownCard(d), 1);
    // Two steps: card 2 after two ticks, card 0 after four.
    kit.ticks(4);
    EXPECT_EQ(shownCard(d), 0);  // after the last card the first again
    kit.ticks(2);
    kit.manager().remove(d, true);
    // Running timers would have gone from 1 over 2 to 0 in these four ticks.
    kit.ticks(4);
    EXPECT_EQ(shownCard(d), 1);  // hidden: no timers
    kit.show(d);
    EXPECT_EQ(shownCard(d), 0);

    cards.clear();
    CUIFCardDeck* once = deck(3, 2);
    once->setAutoStepOnce(1);
    once->model()->setValue(1);
    kit.show(once);
    EXPECT_EQ(shownCard(once), 1);  // continues from where it was
    kit.ticks(1);
    EXPECT_EQ(shownCard(once), 2);
    kit.ticks(3);
    EXPECT_EQ(shownCard(once), 2);
}

TEST_F(CardDeckTest, ChildrenWithTheSameIdGlideTowardsTheNextCard) {
    CUIFCardDeck* d = deck(0, 1);
    TestWidget* first = card(0);
    TestWidget* second = card(1);
    auto* mover = new TestWidget(10, 10, 20, 20, shown.get());
    mover->setId(5);
    auto* target = new TestWidget(50, 30, 20, 20, shown.get());
    target->setId(5);
    auto* unmatched = new TestWidget(100, 10, 20, 20, shown.get());
    unmatched->setId(6);
    first->add(mover, false);
    first->add(unmatched, false);
    second->add(target, false);
    d->addCard(first);
    d->addCard(second);
    d->setAutoStep(4);
    kit.show(d);
    // Only the pair with id 5 is matched; id 6 has no partner on the second card.
    ASSERT_EQ(d->currentCard()->movers().size(), 1u);
    std::vector<int32_t> lefts;
    // Three ticks stay short of the fourth, at which the deck would change the card.
    for (int32_t i = 0; i < 3; ++i) {
        kit.ticks(1);
        lefts.push_back(mover->realRect().left);
        EXPECT_EQ(unmatched->realRect().left, 200);
    }
    // With the deck at 100 the mover starts at 110 and its target lies at 150: 40 pixels over 4
    // ticks make 10 a tick. From top 110 to 130 it is 5 a tick, so 125 after three.
    EXPECT_EQ(lefts, (std::vector<int32_t>{120, 130, 140}));
    EXPECT_EQ(mover->realRect().top, 125);
}

}  // namespace uif_tests
