/*
 * Tests how a CUIFList maps a range of values onto a fixed row of buttons, page by page. A value
 * model hands out one presentation model per value, the list puts the models of the current page
 * into its items, and the tests read the page back by comparing model pointers. Control runs both
 * ways: setting the value moves the page, clicking an item sets the value, and the back and
 * forward buttons move the page alone. The fixture keeps raw pointers to the items and scroll
 * buttons, so they can be checked after the list has taken them in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uif/cuifactionbutton.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuiflist.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiftextprovider.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

// Values 0..count-1 (shifted by the minimum), each with a presentation model of its own.
class ListValues : public CUIFDefaultValueModel {
public:
    // With a maximum below the minimum the loop does not run and the list has no entries.
    ListValues(int32_t minimum, int32_t maximum) {
        setMinimum(static_cast<float>(minimum));
        setMaximum(static_cast<float>(maximum));
        setValue(static_cast<float>(minimum));
        for (int32_t v = minimum; v <= maximum; ++v) {
            models.push_back(new CUIFDefaultPresentationModel);
            models.back()->retain();
        }
        first = minimum;
    }
    // Pairs with the retain in the constructor, which keeps the models valid for the pointer
    // comparison in shown() as long as this object lives.
    ~ListValues() override {
        for (CUIFPresentationModel* m : models) m->release();
    }
    // The index is the value less the minimum: with values 1 to 3, value 1 gives index 0. There is
    // no range check, so the list must not ask for a value outside the range.
    CUIFPresentationModel* modelForValue(float v) override { return models[static_cast<size_t>(v) - first]; }
    std::vector<CUIFPresentationModel*> models;
    int32_t first;
};

class ListTest : public ::testing::Test {
protected:
    // A list of `count` items over the values, with back and forward buttons.
    CUIFList* list(ListValues* values, int32_t count, int32_t step) {
        // The buttons are appended to the fixture's items, so a second call in the same test would
        // mix two lists in shown().
        auto* l = new CUIFList(0, 0, 400, 60, values, 0, 0);
        for (int32_t i = 0; i < count; ++i) {
            items.push_back(new CUIFActionButton(static_cast<int16_t>(i * 50), 0, 40, 40, 0, 0));
            l->addItem(items.back());
        }
        back = new CUIFActionButton(300, 0, 40, 40, backModel.get(), 0, 0);
        forward = new CUIFActionButton(350, 0, 40, 40, forwardModel.get(), 0, 0);
        l->add(back, false);
        l->add(forward, false);
        // The scroll buttons are ordinary children first; these calls give them their paging role
        // and let the list drive the visible and enabled flags of their models.
        l->createBackItem(back);
        l->createForwardItem(forward);
        l->setItemsPerStep(step);
        return l;
    }
    // The values the items show (-1: none) and which one is active.
    std::vector<int32_t> shown(ListValues* values) {
        std::vector<int32_t> out;
        for (CUIFActionButton* item : items) {
            int32_t v = -1;
            for (size_t i = 0; i < values->models.size(); ++i)
                if (item->presentationModel() == values->models[i]) v = values->first + static_cast<int32_t>(i);
            // An active item is marked by adding 100, so 106 means value 6 is active; this is
            // unambiguous only while the values stay below 100. An item without a model keeps -1
            // and its null pointer is not followed.
            if (v >= 0 && item->presentationModel()->isActive()) v += 100;
            out.push_back(v);
        }
        return out;
    }
    std::string pageText(CUIFList* l) { return l->pageTextModel()->textProvider()->text(); }

    UifKit kit;
    std::vector<CUIFActionButton*> items;
    CUIFActionButton* back = nullptr;
    CUIFActionButton* forward = nullptr;
    Held<CUIFDefaultPresentationModel> backModel{new CUIFDefaultPresentationModel};
    Held<CUIFDefaultPresentationModel> forwardModel{new CUIFDefaultPresentationModel};
};

// Ten values in steps of four give pages starting at 0, 4 and 8, hence three pages, the last with
// two empty items. Paging leaves the value at 0, which is why no item is marked active on the
// second page.
TEST_F(ListTest, PagesOfFourOverTenValuesWithPageTexts) {
    Held values(new ListValues(0, 9));
    CUIFList* l = kit.show(list(values.get(), 4, 4));
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{100, 1, 2, 3}));
    EXPECT_EQ(pageText(l), "1 / 3");
    EXPECT_TRUE(backModel->isVisible());
    EXPECT_FALSE(backModel->isEnabled());
    EXPECT_TRUE(forwardModel->isEnabled());
    forward->performClickActions();
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(pageText(l), "2 / 3");
    EXPECT_TRUE(backModel->isEnabled());
    l->scrollForward();
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{8, 9, -1, -1}));
    EXPECT_EQ(items[2]->presentationModel(), nullptr);
    EXPECT_EQ(pageText(l), "3 / 3");
    EXPECT_FALSE(forwardModel->isEnabled());
    // Scrolling past the last page changes nothing: the first index stays 8.
    l->scrollForward();
    EXPECT_EQ(l->firstIndex(), 8);
    back->performClickActions();
    EXPECT_EQ(l->firstIndex(), 4);
    items[2]->performClickActions();  // the third item of the page 4-7
    EXPECT_EQ(values->value(), 6.0f);
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{4, 5, 106, 7}));
}

TEST_F(ListTest, ThePageFollowsTheValueInSteps) {
    Held values(new ListValues(0, 9));
    CUIFList* l = kit.show(list(values.get(), 4, 1));
    // The page moves just far enough to contain the value: 9 becomes the last of four items, so
    // the page starts at 9 - 3 = 6. Going back to 2 makes it the first item.
    values->setValue(9);
    EXPECT_EQ(l->firstIndex(), 6);
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{6, 7, 8, 109}));
    values->setValue(2);
    EXPECT_EQ(l->firstIndex(), 2);
    l->setOption(CUIFList::kOptionShowNext, true);
    values->setValue(5);  // the last item of the page 2-5: one more step on
    EXPECT_EQ(l->firstIndex(), 3);
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{3, 4, 105, 6}));
}

TEST_F(ListTest, AHiddenListStartsAgainFromTheFirstPageWhenShown) {
    Held values(new ListValues(0, 9));
    CUIFList* l = kit.show(list(values.get(), 4, 2));
    values->setValue(5);
    EXPECT_EQ(l->firstIndex(), 2);
    // The list is shown again below, so it has to outlive its removal here.
    kit.manager().remove(l, true);
    values->setValue(9);
    EXPECT_EQ(l->firstIndex(), 0);
    // The first index is already back at 0, but the items keep the models of the old page, and
    // value 5 still carries the active flag although the value is now 9.
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{2, 3, 4, 105}));  // not followed while hidden
    kit.show(l);
    // Counted from 0 in steps of two, the first page that contains 9 is 6 to 9.
    EXPECT_EQ(l->firstIndex(), 6);
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{6, 7, 8, 109}));
}

TEST_F(ListTest, AListWithoutEntriesIsOnPageOneOfOne) {
    Held values(new ListValues(0, -1));
    CUIFList* l = kit.show(list(values.get(), 4, 4));
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{-1, -1, -1, -1}));
    EXPECT_EQ(pageText(l), "1 / 1");
    EXPECT_FALSE(forwardModel->isVisible());
    // A maximum far below the minimum is one empty page too, without a fault.
    values->setMaximum(-20);
    l->updatePageText();
    EXPECT_EQ(pageText(l), "1 / 1");
}

TEST_F(ListTest, AMinimumOfOneAndScrollButtonsWhenEverythingFits) {
    Held values(new ListValues(1, 3));
    CUIFList* l = kit.show(list(values.get(), 4, 4));
    EXPECT_EQ(shown(values.get()), (std::vector<int32_t>{101, 2, 3, -1}));
    EXPECT_EQ(pageText(l), "1 / 1");
    EXPECT_FALSE(backModel->isVisible());
    EXPECT_FALSE(forwardModel->isVisible());
    // The option is global to all lists, so it is switched off again at once to leave other tests
    // unaffected. The value change between the two calls makes the list update its buttons while
    // the option is on, and they keep that state afterwards.
    CUIFList::setGlobalOption(CUIFList::kOptionKeepScrollButtons, true);
    values->setValue(2);
    CUIFList::setGlobalOption(CUIFList::kOptionKeepScrollButtons, false);
    EXPECT_TRUE(backModel->isVisible());
    EXPECT_FALSE(backModel->isEnabled());
    EXPECT_FALSE(forwardModel->isEnabled());
    l->setOption(CUIFList::kOptionKeepScrollButtons, true);
    EXPECT_TRUE(l->hasOption(CUIFList::kOptionKeepScrollButtons));
}

// The list is built by hand because each item needs a deck inside it; no step size or scroll
// buttons are set. With value 1 the second item is active, so its deck goes to card 1 while the
// other stays at card 0.
TEST_F(ListTest, CardDecksInItemsShowTheirSecondCardWhileTheItemIsActive) {
    Held values(new ListValues(0, 3));
    auto* l = new CUIFList(0, 0, 400, 60, values.get(), 0, 0);
    std::vector<CUIFCardDeck*> decks;
    for (int16_t i = 0; i < 2; ++i) {
        auto* item = new CUIFActionButton(static_cast<int16_t>(i * 50), 0, 40, 40, 0, 0);
        decks.push_back(new CUIFCardDeck(0, 0, 40, 40, 0, 0));
        item->add(decks.back(), false);
        l->addItem(item);
    }
    kit.show(l);
    values->setValue(1);
    EXPECT_EQ(decks[0]->model()->value(), 0.0f);
    EXPECT_EQ(decks[1]->model()->value(), 1.0f);
}

TEST_F(ListTest, ItemsNeedAListAndAButtonAndEnoughItemsForTheStep) {
    CUIFActionButton button(0, 0, 10, 10, 0, 0);
    EXPECT_DEATH(CUIFList::CListItem(0, &button, nullptr), "Assertion failed! \\(cuiflist:");
    EXPECT_DEATH(CUIFList::CScrollItem(0, nullptr, nullptr), "Assertion failed! \\(cuiflist:");
    Held values(new ListValues(0, 9));
    CUIFList* l = list(values.get(), 2, 4);
    // A step of four with two items is accepted by setItemsPerStep and fails when the list is
    // shown. The death test runs in a child process, so here the list was not shown and the test
    // still has to delete it.
    EXPECT_DEATH(kit.show(l), "Assertion failed! \\(cuiflist:");
    delete l;
}

}  // namespace uif_tests
