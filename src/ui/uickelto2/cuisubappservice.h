#pragma once
// The product's service sub-application: the service screen in run mode 2, the
// production-test screen in run mode 4.
#include "uicsrc/cuicsrcapp.h"

namespace UICKelto2 {

class CUIActionCalibrateTouch;
class CUIWinPTPAM;
class CUIWinService;

class CUISubAppService : public UICSrc::CUICSrcApp {
public:
    static constexpr int32_t kServiceRunMode = 2;
    static constexpr int32_t kProductionTestRunMode = 4;
    static constexpr int32_t kIdlePam = 2;

    explicit CUISubAppService(OMThread* thread);
    ~CUISubAppService() override;

    bool create() override;
    void showMainWindow(int32_t runMode, int32_t subMode) override;
    // Kept below setup, the screens go: a box over setup would show them again, and their menus
    // ask for service sub-modes when shown. The return from setup builds them anew.
    void enterSetup() override;

    CUIWinService* serviceWindow() const { return service_; }
    CUIWinPTPAM* productionTestWindow() const { return productionTest_; }
    CUIActionCalibrateTouch* calibrateAction() const { return calibrate_; }
    // The sub-mode the screens were last shown for (2 "IdlePAM" for production test's 0).
    int32_t shownScreenSubMode() const { return screenSubMode_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CUIWinService* service_ = nullptr;
    CUIWinPTPAM* productionTest_ = nullptr;
    CUIActionCalibrateTouch* calibrate_ = nullptr;
    int32_t screenSubMode_ = -1;
};

}  // namespace UICKelto2
