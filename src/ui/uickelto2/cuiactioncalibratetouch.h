#pragma once
// Calibrates the touch screen with three targets shown one after the other in a
// full-screen window, measured by the touch control. While it runs, knob 1
// sets the display contrast and knob 2 the brightness. Started for the
// UI-calibration run mode, a success is stored and the system returns to its
// initial mode.
#include <cstdint>

#include "framework/ommemorymanager.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/paramids.h"
#include "pdci/itouchcontrol.h"
#include "peg/pegwindow.h"
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UICI {
class CUIParameters;
}

namespace UICKelto2 {

class CUIActionCalibrateTouch : public OMReactive,
                                public UICI::IUIAction,
                                public PDCI::ITouchCalibrationCB,
                                public UICI::IUIBehavior,
                                public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr int32_t kContrast = PARI::TQX_DISPLAY_CONTRAST;
    static constexpr int32_t kBrightness = PARI::TQX_DISPLAY_BRIGHTNESS;
    static constexpr int32_t kCalibrationDone = 273;
    static constexpr int32_t kMargin = 40;
    static constexpr float kKnobSweep = 500.0f;
    static constexpr uint16_t kWindowStatus = 0x2000;

    // The full-screen window with the cross-hair target.
    class CCalibrateWindow : public peg::PegWindow {
    public:
        explicit CCalibrateWindow(const peg::PegRectangle& rect);
        void draw() override;
        // Stores the target, invalidates the window and draws at once.
        void setTarget(int32_t x, int32_t y);
        int32_t targetX() const { return targetX_; }
        int32_t targetY() const { return targetY_; }

    private:
        int32_t targetX_ = -1;
        int32_t targetY_ = -1;
    };

    enum EState { Idle, Point1, Point2, Point3, WaitForConfirmation, Ended };

    // The framework's allocation, not the small objects'.
    OM_DECLARE_FRAMEWORK_MEMORY_ALLOCATOR

    explicit CUIActionCalibrateTouch(OMThread* thread);
    ~CUIActionCalibrateTouch() override;

    // Posts evUICPerformAction.
    void performWithValue(float value) override;
    // The last reference went: posts evUICTerminate.
    void destroyIfUnreferenced() override;

    void onCalibrationDone(bool success) override;
    void onCalibrationPointDone(bool success) override;

    bool create() override;
    void initialize(UICI::CUIConfirmationTokenRef token) override { token.release(); }
    void deinitialize(UICI::CUIConfirmationTokenRef token) override { token.release(); }
    // Looks for the touch control; true in every case.
    bool resolveRelations() override;
    void terminate() override;
    bool attachThread(OMThread* thread) override;
    void start() override {}

    void setParameters(UICI::CUIParameters* parameters) { parameters_ = parameters; }
    void requestReturnToInitialMode() { returnToInitialMode_ = true; }
    // Tests only: the control the calibration talks to.
    void setTouchControl(PDCI::ITouchControl* control) { touchControl_ = control; }

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(Idle)); }
    CCalibrateWindow* calibrateWindow() const { return window_; }
    int32_t pointX(int32_t index) const { return pointX_[index]; }
    int32_t pointY(int32_t index) const { return pointY_[index]; }

private:
    void startCalibration();
    void showPoint(int32_t index);
    void finishCalibration(bool success);
    void pointSound();

    bool returnToInitialMode_ = false;
    int32_t pointX_[3] = {};
    int32_t pointY_[3] = {};
    UICI::CUIParameters* parameters_ = nullptr;
    PDCI::ITouchControl* touchControl_ = nullptr;
    CCalibrateWindow* window_ = nullptr;
    // Only the knob actions this calibration pushed are popped again.
    bool knobsPushed_ = false;
    OMStatechartOf<CUIActionCalibrateTouch> chart_{this, "CUIActionCalibrateTouch"};
};

}  // namespace UICKelto2
