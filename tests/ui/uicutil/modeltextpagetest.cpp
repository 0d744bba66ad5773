// The text model's page mode: a panel showing "htm://<page>" becomes that page, scrolled by the
// knobs 1 and 2.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "miei/cmsgmieencodervaluechanged.h"
#include "msgi/imsgchannel.h"
#include "support/threadrunner.h"
#include "support/uithreadtest.h"
#include "support/uikit.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifcolor.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvaluemodel.h"
#include "uif/cuifvisuallook.h"

namespace uicutil_tests {

using MIEI::CMsgMIEEncoderValueChanged;
using UICUtil::CUIModelText;

// Works with two threads: the UI thread owns the model and the panel, while the knob thread owns
// the sender. A turn therefore reaches the model as a message between threads.
class ModelTextPage : public testsupport::UiThreadTest {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        ui_ = threads_.thread("WinThread", 21);
        knobs_ = threads_.thread("MIE", 11);
        onUi([&] {
            model_ = new CUIModelText(0);
            model_->retain();
            panel_ = new UIF::CUIFPanel(0, 0, 300, 200, 0, 0);
            // Starts from an opaque dark fill, so that the change to transparent white is visible
            // when the panel becomes a page.
            panel_->visualAspect(0)->fillColor() = UIF::CUIFColor(0x10, 0x20, 0x30, 0xFF);
        });
        threads_.runOn(knobs_, [&] {
            sender_ = std::make_unique<CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender>();
        });
    }
    void TearDown() override {
        // The sender is destroyed on the thread that created and used it, before the model that
        // receives its messages goes away.
        threads_.runOn(knobs_, [&] { sender_.reset(); });
        onUi([&] {
            delete panel_;
            model_->release();
        });
    }
    // Waits until the message has been handled, so the caller can read the new scroll position at
    // once.
    void turn(int32_t code, int32_t delta, int32_t ticksPerRotation) {
        threads_.runOn(knobs_, [&] { sender_->send(code, delta, ticksPerRotation); });
        threads_.drain();
    }
    // Null while the panel has no child, or one of another type. scroll() does not check for this,
    // so the page must exist before it is used.
    UIF::CUIFHTMLPanel* page() const { return dynamic_cast<UIF::CUIFHTMLPanel*>(panel_->firstChild()); }
    UIF::CUIFValueModel* scroll() const { return page()->scrollModel(); }
    void scrollTo(float value, float maximum) {
        onUi([&] {
            scroll()->setMaximum(maximum);
            scroll()->setValue(value);
        });
    }

    testsupport::UiKit kit_;
    OMThread* knobs_ = nullptr;
    CUIModelText* model_ = nullptr;
    UIF::CUIFPanel* panel_ = nullptr;
    std::unique_ptr<CMsgMIEEncoderValueChanged::CMsgMIEEncoderValueChangedSender> sender_;
};

TEST_F(ModelTextPage, OnlyAnUntouchedPanelWithAPageTextBecomesThePage) {
    struct Case {
        const char* text;
        float value;
    };
    // Each case misses one condition: no text, no prefix, a single slash, and finally a proper
    // page text on a panel whose value is already 1. The text must also survive untouched.
    for (const Case& c : {Case{"", 0}, Case{"help", 0}, Case{"htm:/help", 0}, Case{"htm://help", 1}}) {
        onUi([&] {
            model_->setText(c.text);
            panel_->setValue(c.value);
            model_->prepareDraw(panel_);
        });
        EXPECT_EQ(panel_->firstChild(), nullptr) << c.text;
        EXPECT_EQ(std::string(model_->text()), c.text);
    }
    onUi([&] {
        auto* button = new UIF::CUIFActionButton(0, 0, 40, 20, 0, 0);
        // This text stays in the model after the button is deleted, and the conversion further
        // down uses it.
        model_->setText("htm://help");
        model_->prepareDraw(button);
        EXPECT_EQ(button->firstChild(), nullptr);
        delete button;
    });

    // The last case left the value at 1, which marks a panel as already converted. It must be 0
    // for the page to be made.
    panel_->setValue(0);
    std::vector<std::string> changes;
    struct Changes : CUIModelText::ITextCB {
        explicit Changes(std::vector<std::string>& log) : log(log) {}
        void onTextChanged(const CUIModelText::ParameterPtr&) override { log.push_back("changed"); }
        std::vector<std::string>& log;
    } callback(changes);
    model_->addCallback(&callback);
    onUi([&] { model_->prepareDraw(panel_); });
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->page(), "help.htm");
    EXPECT_EQ(panel_->value(), 1);
    EXPECT_STREQ(model_->text(), "");
    EXPECT_TRUE(changes.empty());  // emptied without notification
    const UIF::CUIFColor& fill = panel_->currentAspect()->fillColor();
    EXPECT_EQ(fill.packed(), UIF::CUIFColor(255, 255, 255, 0).packed());

    // Drawn again: nothing more happens, even with a new page text.
    onUi([&] {
        model_->setText("htm://other");
        model_->prepareDraw(panel_);
    });
    EXPECT_EQ(page()->page(), "help.htm");
    EXPECT_EQ(page()->nextSibling(), nullptr);
    // The callback is a local of this test, so the model must let go of it before the body ends.
    model_->removeCallback(&callback);
}

TEST_F(ModelTextPage, TheKnobsScrollThePageWithinItsRange) {
    // Calls the handler directly, since it must cope with a turn that arrives before there is a
    // page to scroll.
    onUi([&] { model_->onMsg(CMsgMIEEncoderValueChanged(1, 10, 20)); });  // no page yet: nothing
    onUi([&] {
        model_->setText("htm://help");
        model_->prepareDraw(panel_);
    });
    ASSERT_NE(page(), nullptr);
    struct Case {
        float from;
        int32_t delta;
        int32_t ticks;
        float to;
    };
    // One full rotation moves 200 pixels, so 10 of 20 ticks move 100. The start is truncated as
    // well: 10.9 counts as 10, and 10 + 66 gives 76. Results are held between 0 and the maximum of
    // 180.
    const std::vector<Case> cases{
        {150, 10, 20, 180},                                       // 100 pixels, stopped at the maximum
        {150, -10, 20, 50}, {50, -10, 20, 0}, {10.9f, 1, 3, 76},  // 200 / 3 truncated, from 10
        {100, 5, 0, 100},                                         // no ticks per rotation: skipped
        {100, 5, -4, 100},
    };
    for (const Case& c : cases) {
        scrollTo(c.from, 180);
        turn(1, c.delta, c.ticks);
        EXPECT_EQ(scroll()->value(), c.to) << c.from << " " << c.delta << "/" << c.ticks;
    }
    scrollTo(0, 180);
    // Knob 2 scrolls the same page by the same rule: 4 of 8 ticks are half a rotation, or 100
    // pixels.
    turn(2, 4, 8);
    EXPECT_EQ(scroll()->value(), 100);
    turn(3, 4, 8);  // another knob
    EXPECT_EQ(scroll()->value(), 100);
    EXPECT_EQ(CMsgMIEEncoderValueChanged::getReceiverCount(1), 1u);
}

}  // namespace uicutil_tests
