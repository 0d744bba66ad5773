#pragma once
// The product's stitch-regulator sub-application: its screen over the sewing base.
#include "uicsew/cuicsewapp.h"

namespace UICUtil {
class CUIActionIncrementParameter;
}

namespace UICKelto2 {

class CUIWinDQP;

class CUISubAppDQP : public UICSew::CUICSewApp {
public:
    explicit CUISubAppDQP(OMThread* thread);
    ~CUISubAppDQP() override;

    bool create() override;
    // The key bindings go off while setup runs over it and on again after.
    void enterSetup() override;
    void exitSetup() override;
    // Opens the stitch-regulator stitches in the sewing control, the first of them loaded unless a
    // pattern is.
    void showMainWindow(int32_t runMode, int32_t subMode) override;

    CUIWinDQP* mainWindow() const { return window_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    void bindKeys();

    UICUtil::CUIActionIncrementParameter* offsetDown_ = nullptr;
    UICUtil::CUIActionIncrementParameter* offsetUp_ = nullptr;
    CUIWinDQP* window_ = nullptr;
};

}  // namespace UICKelto2
