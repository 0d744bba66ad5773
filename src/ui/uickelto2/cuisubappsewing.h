#pragma once
// The product's sewing sub-application: its screen over the sewing base.
#include "uicsew/cuicsewapp.h"

namespace UICUtil {
class CUIActionIncrementParameter;
}

namespace UICKelto2 {

class CUIWinSewing;

class CUISubAppSewing : public UICSew::CUICSewApp {
public:
    explicit CUISubAppSewing(OMThread* thread);
    ~CUISubAppSewing() override;

    bool create() override;
    // The key bindings go off while setup runs over it and on again after.
    void enterSetup() override;
    void exitSetup() override;
    // Opens the practical stitches in the sewing control, the first of them loaded unless a
    // pattern is.
    void showMainWindow(int32_t runMode, int32_t subMode) override;

    CUIWinSewing* mainWindow() const { return window_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    void bindKeys();

    UICUtil::CUIActionIncrementParameter* offsetDown_ = nullptr;
    UICUtil::CUIActionIncrementParameter* offsetUp_ = nullptr;
    CUIWinSewing* window_ = nullptr;
    bool museGuideFactory_ = false;  // registered by the last initialisation
};

}  // namespace UICKelto2
