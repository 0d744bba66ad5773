// The standard controls: text buttons and groups, prompts, the editable string, the vertical
// list and the notebook, each with the signals it sends its parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "peg/peggroup.h"
#include "peg/pegnotebook.h"
#include "peg/pegprompt.h"
#include "peg/pegstring.h"
#include "peg/pegtextbutton.h"
#include "peg/pegvertlist.h"
#include "recordingthing.h"
#include "support/uikit.h"

namespace peg_tests {

using namespace peg;

namespace {

// TQX_SOURCE_DIR has to expand to a string literal: the compiler joins it with the literal beside
// it, before any std::string exists.
const std::string kControlReferences = TQX_SOURCE_DIR "/tests/platform/peg/ref";

// The signals the parent got, as signal * 100 + sender id.
std::vector<int> signals(const RecordingThing& parent) {
    // Keeps the order of arrival and drops messages outside the signal range, such as the show
    // message. A click from id 15 becomes kSignalClick * 100 + 15, so sender ids in these tests
    // must stay below 100 or two different signals could give the same number.
    std::vector<int> out;
    for (const PegMessage& m : parent.received)
        if (m.type >= kMsgFirstSignal && m.type < kMsgDestroy)
            out.push_back((m.type - kMsgFirstSignal) * 100 + static_cast<int>(m.data));
    return out;
}

class PegControlsTest : public ::testing::Test {
protected:
    // The parent is put under the manager and sent its show message by hand before a test body
    // runs, so each test adds its controls to a parent that has already been shown. The tests do
    // not delete the controls they add.
    PegControlsTest() {
        kit.manager().add(parent, false);
        PegMessage show;
        show.type = kMsgShow;
        parent->message(show);
    }
    // Members are built in the order declared, so the kit exists before the parent is made and
    // before the constructor body uses its manager.
    testsupport::UiKit kit{320, 240};
    RecordingThing* parent = new RecordingThing(PegRectangle::sized(0, 0, 320, 240), 99);
};

}  // namespace

TEST_F(PegControlsTest, AButtonSignalsAClickReleasedOverItAndAGroupPassesItOn) {
    auto* group = new PegGroup(PegRectangle::of(10, 10, 200, 150), "Set Run Mode");
    auto* sewing = new PegTextButton(PegRectangle::of(20, 30, 99, 59), "Sewing", 15);
    auto* plus = new PegTextButton(PegRectangle::of(110, 30, 140, 59), "+", 19, kStyleTextButtonSmall);
    group->add(sewing, false);
    group->add(plus, false);
    parent->add(group, true);
    kit.settle();

    kit.click(50, 40);
    kit.click(120, 40);
    // The release point (180, 120) is still inside the group, so what decides the click is the
    // button's own rectangle and not that of the group around it.
    kit.drag(50, 40, 180, 120, 3);  // released off the button: no click
    EXPECT_FALSE(sewing->isPressed());
    // The ids are those of the buttons although the parent holds only the group, so the sender
    // must survive being passed on. The exact list also shows that the drag added nothing.
    EXPECT_EQ(signals(*parent), (std::vector<int>{kSignalClick * 100 + 15, kSignalClick * 100 + 19}));
    EXPECT_STREQ(group->title(), "Set Run Mode");
}

TEST_F(PegControlsTest, AnEditableStringTakesKeysOnceFocusedAndSignalsEachEdit) {
    auto* field = new PegString(PegRectangle::of(150, 202, 188, 231), "", 3);
    auto* shown = new PegString(PegRectangle::of(10, 10, 100, 30), "fixed", 4, 0);
    parent->add(field, false);
    parent->add(shown, false);
    kit.settle();
    EXPECT_TRUE(field->isEditable());
    // The click gives the field the focus; the keys that follow are sent to no control by name, so
    // they depend on it.
    kit.click(160, 210);
    // 8 is the backspace: the first four keys give "1.25" and it takes the 5 off again.
    for (int key : std::vector<int>{'1', '.', '2', '5', 8, 0x1B}) kit.key(key);  // escape is no edit
    EXPECT_STREQ(field->text(), "1.2");
    EXPECT_EQ(signals(*parent), std::vector<int>(5, kSignalTextEdit * 100 + 3));  // four characters and the backspace
    const std::string longer(200, '7');                                           // no length limit
    field->setText(longer.c_str());
    // The text was replaced from outside, yet the key still lands at its end and the field still
    // has the focus.
    kit.key('7');
    EXPECT_EQ(std::string(field->text()), longer + "7");

    // The string made with style 0 is clicked like the editable one, but the key after it must
    // leave its text alone.
    kit.click(20, 20);
    kit.key('x');
    EXPECT_STREQ(shown->text(), "fixed");
}

TEST_F(PegControlsTest, AListStacksItsEntriesSelectsByPressAndScrollsByPage) {
    auto* list = new PegVertList(PegRectangle::of(4, 29, 315, 189), 2);
    for (int i = 0; i < 30; ++i) {
        auto* entry =
            new PegPrompt(PegRectangle::sized(0, 0, 100, 20), ("P" + std::to_string(i)).c_str(), 0, kStylePromptList);
        // The second entry is marked before it is added. The list then counts P0, P2, P3 and so
        // on, so from index 1 on, entry i is "P" followed by i + 1.
        if (i == 1) entry->addStatus(kStatusSkipped);
        list->add(entry, false);
    }
    parent->add(list, true);
    kit.settle();
    const std::vector<PegThing*> entries = list->entries();
    ASSERT_EQ(entries.size(), 29u);  // the skipped one is not counted
    // The list is 161 pixels high. Less a border of one pixel at each edge, 159 remain, which hold
    // seven whole entries of 20; the first starts at 30 and the second at 50.
    EXPECT_EQ(list->pageSize(), 7);
    EXPECT_EQ(entries[1]->realRect().top, 50);
    // The prompts were made 100 wide at (0, 0); the list sets both their place and their width, up
    // to the scroll bar.
    EXPECT_EQ(entries[1]->realRect().right, 315 - 1 - PegVertList::kScrollBarWidth);

    kit.click(50, 55);  // the second entry shown: "P2"
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_STREQ(static_cast<PegPrompt*>(list->selected())->text(), "P2");
    EXPECT_TRUE(static_cast<PegPrompt*>(list->selected())->isSelected());
    // The signal carries the list's id 2, not the 0 of the prompt that was pressed.
    EXPECT_EQ(signals(*parent), std::vector<int>{kSignalSelect * 100 + 2});

    kit.click(310, 180);  // lower half of the scroll bar: a page down
    EXPECT_EQ(list->firstShown(), 7);
    // Scrolling moves the entries themselves: entry 7 now stands where entry 0 stood, so the press
    // at y 35 selects index 7, which is "P8".
    EXPECT_EQ(entries[7]->realRect().top, 30);
    kit.click(50, 35);
    EXPECT_STREQ(static_cast<PegPrompt*>(list->selected())->text(), "P8");
    // From 7 the pages go to 14, then 21, then stop at 22, the last start that still fills a page;
    // the remaining clicks must change nothing. The page up that follows counts from there: 22 - 7
    // = 15.
    for (int i = 0; i < 5; ++i) kit.click(310, 180);
    EXPECT_EQ(list->firstShown(), 29 - 7);  // the last page
    kit.click(310, 40);
    EXPECT_EQ(list->firstShown(), 15);
}

TEST_F(PegControlsTest, ANotebookShowsThePageOfThePressedTab) {
    auto* notebook = new PegNotebook(PegRectangle::of(0, 0, 319, 239), kStyleNotebook, 4);
    const char* tabs[] = {"Modes", "Parameter", "Embroidery", "Sewing"};
    std::vector<PegThing*> pages;
    for (int i = 0; i < 4; ++i) {
        notebook->setTabText(i, tabs[i]);
        auto* page = new PegNotebookPage();
        // The button is added before the page has its place, so placing the page at (4, 25)
        // carries it along, from 40..120 by 60..90 to 44..124 by 85..115. The click at y 95 below
        // would miss it at the coordinates given.
        page->add(new PegTextButton(PegRectangle::of(40, 60, 120, 90), tabs[i], static_cast<uint16_t>(30 + i)), false);
        notebook->setPageClient(i, page);
        pages.push_back(page);
    }
    notebook->setId(7);
    parent->add(notebook, true);
    kit.settle();
    EXPECT_EQ(notebook->pageArea(), PegRectangle::of(4, 25, 315, 235));
    // The page shown is the notebook's child and the others have no parent; pressing a tab swaps
    // the two states.
    EXPECT_EQ(pages[0]->parent(), notebook);
    EXPECT_EQ(pages[2]->parent(), nullptr);

    kit.click(notebook->tabRect(2).left + 5, 10);
    EXPECT_EQ(notebook->currentPage(), 2);
    EXPECT_EQ(pages[2]->parent(), notebook);
    EXPECT_EQ(pages[0]->parent(), nullptr);
    EXPECT_EQ(pages[2]->realRect(), notebook->pageArea());
    kit.click(50, 95);  // the page's button, moved with its page: the click goes on through page and notebook
    // The page change comes under the notebook's own id 7, the click under the button's id, 30 + 2
    // for the third page.
    EXPECT_EQ(signals(*parent), (std::vector<int>{kSignalPageSelect * 100 + 7, kSignalClick * 100 + 32}));
    // Pages not shown are deleted with the notebook (the leak check sees them).
}

TEST_F(PegControlsTest, TheControlsOfATestPanelLookAsReviewed) {
    auto* notebook = new PegNotebook(PegRectangle::of(0, 0, 319, 239), kStyleNotebook, 2);
    notebook->setTabText(0, "Modes");
    notebook->setTabText(1, "Parameter");
    auto* modes = new PegNotebookPage();
    notebook->setPageClient(0, modes);  // placed first: the controls keep the coordinates given
    modes->add(new PegPrompt(PegRectangle::of(14, 28, 298, 40), "Version: 1.0", 4), false);
    auto* group = new PegGroup(PegRectangle::of(14, 50, 298, 160), "Set Run Mode");
    group->add(new PegTextButton(PegRectangle::of(35, 68, 114, 97), "Sewing", 15), false);
    group->add(new PegTextButton(PegRectangle::of(170, 68, 249, 97), "Service", 13), false);
    modes->add(group, false);
    modes->add(new PegString(PegRectangle::of(14, 170, 100, 199), "1.25", 3), false);
    modes->add(new PegTextButton(PegRectangle::of(110, 170, 140, 199), "+", 19, kStyleTextButtonSmall), false);
    auto* list = new PegVertList(PegRectangle::of(150, 165, 298, 220), 2);
    for (const char* name : {"TQX_ONE", "TQX_TWO --> 2.00", "TQX_THREE"})
        list->add(new PegPrompt(PegRectangle::sized(0, 0, 100, 20), name, 0, kStylePromptList), false);
    modes->add(list, false);
    notebook->setPageClient(1, new PegNotebookPage());
    parent->add(notebook, true);
    kit.settle();
    // The entries start at y 166 and 186, so y 190 hits the second. The click comes before the
    // comparison because the reference picture includes the selected entry.
    kit.click(160, 190);  // selects the second entry
    EXPECT_EQ(list->selectedIndex(), 1);
    EXPECT_TRUE(testsupport::matchesReference(kControlReferences, "peg-controls", kit.screen(),
                                              PegRectangle::of(0, 0, 319, 239)));
}

}  // namespace peg_tests
