#pragma once
// The UI's manager: it creates the main application and hands every life-cycle
// step on to it on the UI thread, wrapping the system's tokens in UI tokens so
// that a step is confirmed only when the whole UI tree has finished it.
#include "uici/iuicmgr.h"

namespace UICKelto2 {

class CUIMainApp;

class CUICMGR : public UICI::IUICMGR {
public:
    static constexpr uint32_t kDefaultPriority = 30;
    static constexpr const char* kFatalText = "FATAL ERROR! PLEASE RESTART MACHINE!";

    uint32_t getDefaultPriority() const override { return kDefaultPriority; }
    bool isShareable() const override { return true; }

    UICI::IUIMainApp* getMainApp() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onFatalError() override;

private:
    // The main application ends itself when terminated; the manager never deletes it.
    CUIMainApp* mainApp_ = nullptr;
};

}  // namespace UICKelto2
