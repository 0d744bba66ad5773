/*
 * Opens dialogs over coloured panels and checks which layers keep their visible status, which
 * thing is the manager's first child and which colour is on the screen. A dialog wraps a content
 * widget and closes when that content is destroyed, which is how most of these tests end one.
 * Dialogs opened with open() return at once and are followed by settling the kit; show() returns
 * only when the dialog's run has ended, so what happens inside it is scripted beforehand in the
 * queue's idle hook. The context help tests send pointer messages straight to the dialog instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "peg/pegpresentationmanager.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifdialog.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"
#include "uif/iuifwincontexthelp.h"
#include "uiftestsupport.h"

namespace uif_tests {

using namespace UIF;

class DialogTest : public ::testing::Test {
protected:
    DialogTest() { shown->setVisible(true); }
    // One solid colour per panel, so a single pixel tells which layer lies on top there.
    TestWidget* panel(int16_t x, int16_t y, int16_t w, int16_t h, uint32_t colour) {
        auto* p = new TestWidget(x, y, w, h, shown.get());
        p->visualAspect(0)->fillColor().setPacked(colour);
        return p;
    }
    UifKit kit;
    Held<CUIFDefaultPresentationModel> shown{new CUIFDefaultPresentationModel};
};

TEST_F(DialogTest, NestedDialogsHideAndRestoreOneLayerAtATime) {
    TestWidget* screen = kit.show(panel(0, 0, 800, 480, 0x0000FF));
    TestWidget* outerContent = panel(0, 0, 300, 200, 0x00FF00);
    auto* outer = new CUIFDialog(outerContent);
    EXPECT_TRUE(outer->hasStatus(peg::kStatusDialogLayer));
    outer->open(&kit.manager());
    kit.settle();
    EXPECT_FALSE(screen->hasStatus(peg::kStatusVisible));
    // The content was made at (0, 0) with 300 x 200 and would not reach this point; the dialog has
    // put it in the middle of the screen.
    EXPECT_EQ(kit.at(400, 240), 0x00FF00u);

    TestWidget* innerContent = panel(0, 0, 100, 100, 0xFF0000);
    auto* inner = new CUIFDialog(innerContent);
    inner->open(&kit.manager());
    kit.settle();
    // Opening the inner dialog hides the outer one in turn, so just the innermost layer is
    // visible.
    EXPECT_FALSE(outer->hasStatus(peg::kStatusVisible));
    EXPECT_EQ(kit.at(400, 240), 0xFF0000u);

    peg::PegThing::destroy(innerContent);  // the inner dialog closes at once
    kit.settle();
    EXPECT_EQ(kit.manager().firstChild(), outer);
    EXPECT_TRUE(outer->hasStatus(peg::kStatusVisible));
    // Only the layer directly below comes back; the screen stays hidden until the outer dialog
    // goes as well.
    EXPECT_FALSE(screen->hasStatus(peg::kStatusVisible));
    EXPECT_EQ(kit.at(400, 240), 0x00FF00u);

    peg::PegThing::destroy(outerContent);
    kit.settle();
    EXPECT_EQ(kit.manager().firstChild(), screen);
    EXPECT_TRUE(screen->hasStatus(peg::kStatusVisible));
    EXPECT_EQ(kit.at(400, 240), 0x0000FFu);
}

TEST_F(DialogTest, ATopmostThingThatKeepsItsSiblingsShownHidesNothing) {
    TestWidget* screen = kit.show(panel(0, 0, 800, 480, 0x0000FF));
    TestWidget* bar = kit.show(panel(0, 0, 800, 20, 0x00FFFF));
    // The bar is shown last and so lies on top when the dialog opens. Its status keeps the bar and
    // also the screen below it visible.
    bar->addStatus(peg::kStatusKeepsSiblingsShown);
    TestWidget* content = panel(0, 0, 100, 100, 0xFF0000);
    auto* dialog = new CUIFDialog(content);
    dialog->open(&kit.manager());
    kit.settle();
    EXPECT_TRUE(screen->hasStatus(peg::kStatusVisible));
    EXPECT_TRUE(bar->hasStatus(peg::kStatusVisible));
    peg::PegThing::destroy(content);
    kit.settle();
    // The first child is the topmost one, so finding the bar here shows that the dialog has gone.
    EXPECT_EQ(kit.manager().firstChild(), bar);
}

TEST_F(DialogTest, RemovingTheContentEndsTheModalRun) {
    TestWidget* screen = kit.show(panel(0, 0, 800, 480, 0x0000FF));
    TestWidget* content = panel(0, 0, 100, 100, 0xFF0000);
    auto* dialog = new CUIFDialog(content);
    bool removed = false;
    bool sawDialog = false;
    // The hook runs inside the modal run when the queue is idle. It returns true after it has done
    // something and false when it has nothing left to do.
    kit.queue().idleHook = [&] {
        // Paints what is pending first, because the pixel is read within the run, where the test
        // cannot settle the kit.
        CUIFWidget::flushInvalidArea();
        if (removed) return false;
        removed = true;
        // Must be gathered here: once show() has returned, the dialog is gone and the screen is
        // visible again.
        sawDialog =
            kit.manager().isRunning(dialog) && !screen->hasStatus(peg::kStatusVisible) && kit.at(400, 240) == 0xFF0000u;
        peg::PegThing::destroy(content);
        return true;
    };
    // The hook has to be in place before this call, which returns only after the content has been
    // destroyed.
    dialog->show(&kit.manager());
    EXPECT_TRUE(sawDialog);
    EXPECT_TRUE(removed);
    kit.settle();
    EXPECT_EQ(kit.manager().firstChild(), screen);
    EXPECT_TRUE(screen->hasStatus(peg::kStatusVisible));
    EXPECT_EQ(kit.at(400, 240), 0x0000FFu);
}

TEST_F(DialogTest, AModalDialogWhoseContentGoesUnderAnotherEndsWhenItIsInnermostAgain) {
    TestWidget* screen = kit.show(panel(0, 0, 800, 480, 0x0000FF));
    TestWidget* outerContent = panel(0, 0, 300, 200, 0x00FF00);
    TestWidget* innerContent = panel(0, 0, 100, 100, 0xFF0000);
    auto* outer = new CUIFDialog(outerContent);
    auto* inner = new CUIFDialog(innerContent);
    int32_t step = 0;
    bool outerWaited = false;
    kit.queue().idleHook = [&] {
        CUIFWidget::flushInvalidArea();
        // The step is advanced before its case runs. Case 0 starts a nested run that calls this
        // same hook, and the nested calls must go on with cases 1 and 2 instead of repeating case
        // 0.
        switch (step++) {
            case 0:
                // Returns only after case 2 has destroyed the inner content, so what follows it in
                // this case runs last of the three.
                inner->show(&kit.manager());  // a modal run inside the outer one
                // its run marked ended, the dialog still there until the run returns
                outerWaited = !kit.manager().isRunning(outer) && kit.manager().firstChild() == outer;
                return true;
            case 1:
                peg::PegThing::destroy(outerContent);  // the outer run is not the innermost
                return true;
            case 2:
                // Losing the outer content must not have ended the inner run.
                EXPECT_TRUE(kit.manager().isRunning(inner));
                peg::PegThing::destroy(innerContent);
                return true;
            default:
                return false;
        }
    };
    outer->show(&kit.manager());
    // Cases 0 to 2 were all reached; the number of further idle calls does not matter.
    EXPECT_GE(step, 3);
    EXPECT_TRUE(outerWaited);  // the inner dialog closed first; the outer run ended after it
    kit.settle();
    EXPECT_EQ(kit.manager().firstChild(), screen);
    EXPECT_TRUE(screen->hasStatus(peg::kStatusVisible));
}

TEST_F(DialogTest, ADialogNeedsContentAndAManager) {
    EXPECT_DEATH(CUIFDialog(nullptr), "Assertion failed! \\(cuifdialog:");
    auto* dialog = new CUIFDialog(panel(0, 0, 10, 10, 0));
    // The death happens in a child process, so here the dialog was never opened and has to be
    // deleted by hand.
    EXPECT_DEATH(dialog->open(nullptr), "Assertion failed! \\(cuifdialog:");
    delete dialog;
}

// A help window over a panel; remembers nothing but its models.
class TestHelpWindow : public IUIFWinContextHelp {
public:
    // The window may be null, as long as a test uses only the models.
    explicit TestHelpWindow(TestWidget* window) : window_(window) {}
    peg::PegThing* window() override { return window_; }

private:
    TestWidget* window_;
};

// The page is looked for from the widget under the pointer outwards: the button has its own id,
// the plain panel has none and falls back to the screen's.
TEST_F(DialogTest, ContextHelpShowsThePageOfTheDeepestWidgetWithAHelpId) {
    TestWidget* screen = panel(0, 0, 800, 480, 0x0000FF);
    screen->setHelpId("w0100");
    TestWidget* button = panel(100, 100, 50, 50, 0xFFFFFF);
    button->setHelpId("w0209");
    TestWidget* plain = panel(300, 100, 50, 50, 0xFFFFFF);
    screen->add(button, false);
    screen->add(plain, false);
    kit.show(screen);
    TestWidget* window = panel(0, 0, 200, 100, 0x00FF00);
    auto* help = new TestHelpWindow(window);
    auto* dialog = new CUIFContextHelpDialog(help);
    ASSERT_TRUE(dialog->open(&kit.manager()));
    kit.settle();
    EXPECT_EQ(CUIFContextHelpDialog::openDialog(), dialog);
    EXPECT_TRUE(screen->hasStatus(peg::kStatusVisible));  // nothing below is hidden

    struct Case {
        int16_t x, y;
        const char* page;
    };
    // (120, 120) lies on the button, (320, 120) on the plain panel, which covers 300 to 349
    // across, and (20, 20) on the bare screen.
    for (const Case& c : {Case{120, 120, "w0209"}, Case{320, 120, "w0100"}, Case{20, 20, "w0100"}}) {
        peg::PegMessage m;
        m.type = peg::kMsgPointerDown;
        m.point = {c.x, c.y};
        // Reset each round, so that the 1 found below comes from this press and not from the one
        // before.
        help->pageModel()->setValue(0);
        EXPECT_EQ(dialog->message(m), 0);
        EXPECT_STREQ(help->helpModel()->page(), c.page);
        EXPECT_EQ(help->pageModel()->value(), 1.0f);
    }
    // With no id left anywhere up from the pressed widget, the dialog shows a fixed page.
    screen->setHelpId(nullptr);
    peg::PegMessage m;
    m.type = peg::kMsgPointerDown;
    m.point = {20, 20};
    dialog->message(m);
    EXPECT_STREQ(help->helpModel()->page(), "w4724.htm");

    // Opening help again closes it.
    auto* again = new CUIFContextHelpDialog(new TestHelpWindow(panel(0, 0, 10, 10, 0)));
    // The second dialog does not open, and its attempt closes the first, so afterwards none is
    // open.
    EXPECT_FALSE(again->open(&kit.manager()));
    kit.settle();
    EXPECT_EQ(CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit.manager().firstChild(), screen);
}

TEST_F(DialogTest, TheHelpModelKeepsItsFirstPicture) {
    IUIFWinContextHelp::CModelHelp* model = nullptr;
    {
        TestHelpWindow help(nullptr);
        model = help.helpModel();
        EXPECT_EQ(model->labelText(), nullptr);
        help.showPage("w0209");
        // Kept for comparing the address: the next page changes the text but must hand out this
        // same bitmap.
        IUIFBitmapProvider* first = model->bitmap();
        ASSERT_NE(first, nullptr);
        // The label text comes with a reference of its own, which the holder gives back at the end
        // of the block.
        Held label(model->labelText());
        EXPECT_STREQ(label->text(), "w0209");
        help.showPage("w0300");
        EXPECT_EQ(model->bitmap(), first);
        Held second(model->labelText());
        EXPECT_STREQ(second->text(), "w0300");
        // The page name is the model's text, which an HTML panel bound to it opens.
        ASSERT_NE(model->textProvider(), nullptr);
        EXPECT_STREQ(model->textProvider()->text(), "w0300");
    }
    closeContextHelp();  // none open: nothing happens
    EXPECT_DEATH(CUIFContextHelpDialog(nullptr), "Assertion failed! \\(cuifcontexthelpdialog:");
}

// A button's click opens a modal dialog; inside the dialog's run the screen holding the button
// goes (its deferred destroy, as a closing window does) and the dialog is closed: the button and
// its click actions are still there when the dialog returns, and the screen goes after the click.
TEST_F(DialogTest, AScreenDestroyedDuringADialogOfItsButtonGoesOnceTheClickHasReturned) {
    TestWidget* screen = kit.show(panel(0, 0, 800, 480, 0x0000FF));
    auto* button = new CUIFActionButton(10, 10, 100, 50, 0, 0);
    screen->add(button, true);
    // Lets each action run a function that is set later, when the locals it refers to exist.
    struct OpensADialog : IUIFActionCB {
        std::function<void()> run;
        void perform(peg::PegThing*) override { run(); }
    };
    auto* opens = new OpensADialog;
    auto* after = new OpensADialog;  // the button's next action, performed after the dialog
    std::vector<std::string> events;
    bool stepped = false;
    opens->run = [&] {
        TestWidget* content = panel(0, 0, 100, 100, 0xFF0000);
        kit.queue().idleHook = [&] {
            CUIFWidget::flushInvalidArea();
            if (stepped) return false;
            // Set before the messages are queued, so a further idle call in the same run does not
            // queue them again.
            stepped = true;
            // Only asks for the destruction; destroying the screen at once would take the button
            // away in the middle of its click.
            screen->destroyLater();
            peg::PegMessage close;
            close.type = peg::kMsgClose;
            // While the dialog is open the content is its child, so the parent is the dialog to be
            // closed.
            close.target = content->parent();
            kit.queue().push(close);
            return true;
        };
        (new CUIFDialog(content))->show(&kit.manager());
        events.push_back(kit.manager().firstChild() == screen ? "dialog ended, screen shown" : "dialog ended");
    };
    after->run = [&] { events.push_back(button->parent() == screen ? "next action" : "next action, moved"); };
    button->addAction(opens);
    button->addAction(after);
    kit.click(20, 20);
    // The hook in place refers to the content variable of the action, which ended with the click,
    // so a plain painting hook takes over before the queue runs again.
    kit.queue().idleHook = [] {
        CUIFWidget::flushInvalidArea();
        return false;
    };
    kit.settle();
    // The plain strings are the expected ones: when the dialog returns, the screen is no longer
    // the manager's first child, yet the button is still the screen's child.
    EXPECT_EQ(events, (std::vector<std::string>{"dialog ended", "next action"}));
    EXPECT_EQ(kit.manager().firstChild(), nullptr);
}

}  // namespace uif_tests
