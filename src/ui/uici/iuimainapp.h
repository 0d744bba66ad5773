#pragma once
// The base of the main application: it follows the system's run modes by
// switching its sub-applications (one active at a time, one kept paused under
// setup) and asks the active one to show its main window when the run mode starts.
#include <cstdint>

#include "pari/paramids.h"
#include "uici/iuireactiveandmsghandler.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICI {

class IMIEMapAction;
class IUISubApp;

class IUIMainApp : public IUIReactiveAndMsgHandler, public CMsgUICMessageBoxShow::CMsgUICMessageBoxShowSender {
public:
    static constexpr int32_t kSetupRunMode = 3;
    static constexpr int32_t kLanguageParameter = PARI::TQX_CURRENT_LANGUAGE;

    // Fatal when one exists.
    explicit IUIMainApp(OMThread* thread) : IUIMainApp(thread, "IUIMainApp") {}
    ~IUIMainApp() override;
    static IUIMainApp* getInstance();

    const char* getName() override { return "UIMainApp"; }

    // Post their events; taken only while ready.
    void enterRunMode(int32_t runMode, int32_t subMode, CUIConfirmationTokenRef token);
    void prepareModeChange(CUIConfirmationTokenRef token);

    // The knob's action map; none here.
    virtual IMIEMapAction* encoderActionMap() { return nullptr; }
    virtual IUISubApp* subAppForMode(int32_t runMode, int32_t subMode) = 0;
    virtual void showInitialUserSetup() {}

    IUISubApp* getCurrentSubApp() const { return current_; }
    IUISubApp* getPausedSubApp() const { return paused_; }
    // Tests only: the initial-user-setup check runs again.
    static void resetInitialUserSetupCheck();

protected:
    IUIMainApp(OMThread* thread, const char* className);

    void onDeinitialize(CUIConfirmationTokenRef token) override;
    void startChildren() override;
    virtual void onEnterRunMode(int32_t runMode, int32_t subMode, CUIConfirmationTokenRef token);
    virtual void onPrepareModeChange(CUIConfirmationTokenRef token);
    void onStartRunMode();

private:
    void checkInitialUserSetup();

    IUISubApp* current_ = nullptr;
    IUISubApp* paused_ = nullptr;
};

}  // namespace UICI
