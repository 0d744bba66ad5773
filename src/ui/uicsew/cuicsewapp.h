#pragma once
// The sewing sub-application base: its product layer adds the windows and key
// bindings. It remembers the modes its main window was last shown for.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICSew {

class CUICSewControl;

class CUICSewApp : public UICI::IUISubApp {
public:
    ~CUICSewApp() override;

    // Makes the sewing control, the key delegator and the mode-action factory as things of the
    // container; the product layer adds its own and then creates the container's things.
    bool create() override;

    void showMainWindow(int32_t runMode, int32_t subMode) override;

    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }
    // The machine keys' bindings of the product layer go through it.
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const { return modeFactory_; }
    // Owned by the container; made on the thread that creates the sub-application (the UI thread).
    CUICSewControl* control() const { return control_; }

protected:
    CUICSewApp(OMThread* thread, const char* className);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    CUICSewControl* control_ = nullptr;
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory_ = nullptr;
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICSew
