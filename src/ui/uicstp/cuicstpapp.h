#pragma once
// The setup sub-application base: its product layer adds the windows and key
// bindings. It remembers the modes its main window was last shown for.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UIF {
class CUIFDefaultValueModel;
}

namespace UICStp {

class CUICStpApp : public UICI::IUISubApp {
public:
    ~CUICStpApp() override;

    // Makes the key delegator, the mode-action factory and the apply-and-save action as things
    // of the container; the product layer adds its own and then creates the container's things.
    bool create() override;

    void showMainWindow(int32_t runMode, int32_t subMode) override;

    // Sets the mode card model for the setup sub-modes that have a card of their own.
    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }
    // The machine keys' bindings of the product layer go through it.
    UICUtil::CUIVFMActionDelegator* actionDelegator() const { return actionDelegator_; }
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory() const { return modeFactory_; }
    UICUtil::CUIActionParamApplyAndSave* applyAndSaveAction() const { return applyAndSaveAction_; }
    // The setup screen's mode card: 0 the pages, 1 the settings restore, 2 the home card.
    UIF::CUIFDefaultValueModel* modeCardModel() const { return modeCardModel_; }
    // The card of a setup sub-mode, -1 for one that leaves the card as it is.
    static int32_t modeCardOf(int32_t subMode);

protected:
    CUICStpApp(OMThread* thread, const char* className);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;
    void terminateChildren() override;

private:
    UICUtil::CUIVFMActionDelegator* actionDelegator_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* modeFactory_ = nullptr;
    UICUtil::CUIActionParamApplyAndSave* applyAndSaveAction_ = nullptr;
    UIF::CUIFDefaultValueModel* modeCardModel_ = nullptr;
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICStp
