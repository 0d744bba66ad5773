#pragma once
// The product's setup sub-application: the setup screen, and the touch
// calibration when shown in the UI-calibration run mode.
#include "uicstp/cuicstpapp.h"

namespace UICKelto2 {

class CUIActionCalibrateTouch;
class CUIWinSetup;

class CUISubAppSetup : public UICStp::CUICStpApp {
public:
    static constexpr int32_t kCalibrationRunMode = 5;

    explicit CUISubAppSetup(OMThread* thread);
    ~CUISubAppSetup() override;

    bool create() override;
    void showMainWindow(int32_t runMode, int32_t subMode) override;

    CUIWinSetup* mainWindow() const { return window_; }
    CUIActionCalibrateTouch* calibrateAction() const { return calibrate_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CUIWinSetup* window_ = nullptr;
    CUIActionCalibrateTouch* calibrate_ = nullptr;
};

}  // namespace UICKelto2
