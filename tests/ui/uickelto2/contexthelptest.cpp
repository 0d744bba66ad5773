// The context help: its window over a screen, the help key that toggles it, the close key and
// button, and the knobs bound while its page is shown.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "peg/pegpresentationmanager.h"
#include "support/uikit.h"
#include "pictures.h"
#include "uici/imiemapaction.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpanel.h"
#include "uif/cuifwidget.h"
#include "uif/cuifvisualaspect.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uipictures.h"

namespace uickelto2_tests {

using UICKelto2::CUIActionCloseContextHelp;
using UICKelto2::CUIActionContextHelp;

const std::string kHelpReferences = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";

class ContextHelp : public ::testing::Test {
protected:
    ContextHelp() {
        // The framework's pending area is drawn when the queue is dry, as on the UI thread.
        kit_.queue().idleHook = [] {
            UIF::CUIFWidget::flushInvalidArea();
            return false;
        };
        UIF::CUIFWidget::flushInvalidArea();
        screen_ = new UIF::CUIFPanel(0, 0, 800, 480, 0, 0);
        screen_->visualAspect(0)->fillColor().setPacked(0x2F6F4F);
        kit_.manager().add(screen_, true);
        help_->retain();
        close_->retain();
    }
    ~ContextHelp() override {
        close_->perform(nullptr);
        kit_.settle();
        help_->release();
        close_->release();
    }
    // A press on the screen while help is open: the page of what lies there.
    void pressOnScreen(int16_t x, int16_t y) {
        peg::PegMessage m;
        m.type = peg::kMsgPointerDown;
        m.point = {x, y};
        UIF::CUIFContextHelpDialog::openDialog()->message(m);
        kit_.ticks(20);  // the cards glide
    }

    testsupport::UiKit kit_;
    PictureFactory pictures_;
    RecordingMap knobs_;
    UIF::CUIFPanel* screen_;
    CUIActionContextHelp* help_ = new CUIActionContextHelp(&knobs_);
    CUIActionCloseContextHelp* close_ = new CUIActionCloseContextHelp;
};

TEST_F(ContextHelp, TheWindowOverAScreenShowsTheDefaultPage) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_TRUE(knobs_.log.empty());  // the page card is not shown yet
    pressOnScreen(400, 240);
    EXPECT_STREQ(UIF::CUIFContextHelpDialog::pageName(), "w4724.htm");
    // The help window covers the screen exactly.
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog()->firstChild()->realRect(), (peg::PegRectangle{0, 0, 799, 479}));
    EXPECT_TRUE(testsupport::matchesReference(kHelpReferences, "context-help", kit_.screen(), {0, 0, 799, 479}));
}

TEST_F(ContextHelp, TheKnobsScrollThePageWhileItIsShownTheFastOneTwiceAsFar) {
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"push value 1 sweep 0 step 20", "push value 2 sweep 0 step 40"}));
    ASSERT_EQ(knobs_.models.size(), 2u);
    EXPECT_EQ(knobs_.models[0], knobs_.models[1]);
    EXPECT_NE(knobs_.models[0], nullptr);
    knobs_.log.clear();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(knobs_.log, (std::vector<std::string>{"pop 1", "pop 2"}));
}

TEST_F(ContextHelp, TheHelpKeyTogglesAndTheCloseKeyAndButtonClose) {
    help_->perform(nullptr);
    kit_.settle();
    ASSERT_NE(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    help_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);

    help_->perform(nullptr);
    kit_.settle();
    close_->perform(nullptr);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    close_->perform(nullptr);  // none open: nothing happens

    // The close button on the page card.
    help_->perform(nullptr);
    kit_.settle();
    pressOnScreen(400, 240);
    kit_.click(766, 34);
    kit_.settle();
    EXPECT_EQ(UIF::CUIFContextHelpDialog::openDialog(), nullptr);
    EXPECT_EQ(kit_.manager().firstChild(), screen_);
}

TEST(ContextHelpDeathTest, AHelpActionWithoutKnobMapIsFatal) {
    EXPECT_DEATH(CUIActionContextHelp(nullptr), "cuiactioncontexthelp");
}

}  // namespace uickelto2_tests
