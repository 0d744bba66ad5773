#pragma once
// The product's stitch-regulator sub-application: its screen over the sewing base.
#include "uicsew/cuicsewapp.h"

namespace UICKelto2 {

class CUIWinDQP;

class CUISubAppDQP : public UICSew::CUICSewApp {
public:
    explicit CUISubAppDQP(OMThread* thread);
    ~CUISubAppDQP() override;

    const char* getName() override { return "CUISubAppDQP"; }
    bool create() override;

    CUIWinDQP* mainWindow() const { return window_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CUIWinDQP* window_ = nullptr;
};

}  // namespace UICKelto2
