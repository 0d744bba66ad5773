#pragma once
// The product's embroidery sub-application: its window over the embroidery base, made right after
// the base's components and releasing its widget tree first when the sub-application ends.
#include "uiceby/cuicebyapp.h"

namespace UICKelto2 {

class CUIWinEmbroidery;

class CUISubAppEmbroidery : public UICEby::CUICEbyApp {
public:
    explicit CUISubAppEmbroidery(OMThread* thread);
    ~CUISubAppEmbroidery() override;

    const char* getName() override { return "CUISubAppEmbroidery"; }
    bool create() override;
    // The base's work, then the window's tree (made once) on the screen.
    void showMainWindow(int32_t runMode, int32_t subMode) override;
    // The key bindings go off while setup runs over it and on again after.
    void enterSetup() override;
    void exitSetup() override;

    CUIWinEmbroidery* mainWindow() const { return window_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CUIWinEmbroidery* window_ = nullptr;
};

}  // namespace UICKelto2
