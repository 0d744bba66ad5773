#pragma once
// A widget that turns pointer and key messages into press, release, click, auto-repeat and long
// press, shows a pressed look and the press-feedback bitmap, and performs its press, release and
// click actions.
#include <cstdint>

#include "uif/cuifwidget.h"

namespace UIF {

class CUIFLoadableBitmapProvider;

class CUIFClickable : public CUIFWidget {
public:
    // Performs the clickable's click actions (no signal, no press).
    class CActionAction : public IUIFActionCB {
    public:
        explicit CActionAction(CUIFClickable* clickable) : clickable_(clickable) {}
        void perform(peg::PegThing*) override { clickable_->performClickActions(); }

    private:
        CUIFClickable* clickable_;
    };

    enum : int32_t { kRepeatNone = 0, kRepeatAuto = 1, kRepeatLongPress = 2 };
    enum : uint32_t { kOptionShownWhenInvisible = 0x1 };
    static constexpr uint16_t kRepeatTimer = 1;

    CUIFClickable(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style);
    ~CUIFClickable() override;

    int32_t message(const peg::PegMessage& message) override;
    bool isEnabled() override;
    bool isVisible() override;
    void drawBitmaps() override;

    virtual bool isPressed() { return pressed_; }
    virtual void click(int32_t repeatCount);
    virtual void onLongPress() {}
    virtual void press();
    virtual void release();

    void setRepeatMode(int32_t mode) { repeatMode_ = mode; }
    int32_t repeatMode() const { return repeatMode_; }
    void setOption(uint32_t bits, bool on);
    void setEnableModel(CUIFPresentationModel* model);
    CUIFPresentationModel* enableModel() const { return enableModel_; }
    IUIFActionCB* createClickAction() { return new CActionAction(this); }
    static void clearClickOnPress(peg::PegThing* thing) { peg::pegThingClearStyle8(thing); }

    // Program-wide state of the clickables.
    static int32_t repeatCounter();
    static peg::PegPoint pressPoint();
    static CUIFLoadableBitmapProvider* feedbackBitmap();
    // The feedback bitmap's rectangle for a clickable of this real rectangle.
    static peg::PegRectangle feedbackRect(const peg::PegRectangle& real, int32_t bitmapWidth, int32_t bitmapHeight,
                                          peg::PegPoint press);
    // Forgets the feedback bitmap so that the next press looks for it again (tests).
    static void resetFeedbackBitmap();

private:
    void stopRepeat();

    int32_t repeatMode_ = kRepeatNone;
    bool pressed_ = false;
    uint32_t options_ = 0;
    CUIFPresentationModel* enableModel_ = nullptr;
};

}  // namespace UIF
