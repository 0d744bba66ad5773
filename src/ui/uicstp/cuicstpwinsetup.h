#pragma once
// The base of the setup screen's window: the setup sub-application's actions and models that
// the screen's builder hangs on its widgets, and the parameter adapters of its cache.
#include <cstdint>

#include "uici/iuiwinadapter.h"

namespace UIF {
class CUIFValueModel;
class IUIFActionCB;
}  // namespace UIF

namespace UICUtil {
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
}  // namespace UICUtil

namespace UICStp {

class CUICStpApp;

class CUICStpWinSetup : public UICI::IUIWinAdapter {
public:
    // Fatal for a null application.
    explicit CUICStpWinSetup(CUICStpApp* app);
    ~CUICStpWinSetup() override;

    CUICStpApp* app() const { return app_; }

    // The application's; no reference for the caller.
    UICUtil::CUIActionParamApplyAndSave* paramApplyAndSaveAction() const;
    UICUtil::CUIActionInvokeSYMModeFactory* invokeSYMModeFactory() const;
    UIF::CUIFValueModel* pageModel() const;
    // A new action asking for the setup run mode's sub-mode; the caller keeps it.
    UIF::IUIFActionCB* createSetupModeAction(int32_t subMode) const;

    // Until the setup pages that use them exist: none.
    UIF::IUIFActionCB* saveRestoreParamsAction() const { return nullptr; }
    UIF::IUIFActionCB* createWelcomeTextAction() const { return nullptr; }
    UIF::IUIFActionCB* alterParameterFactory() const { return nullptr; }
    UIF::CUIFValueModel* hoopModel() const { return nullptr; }

private:
    CUICStpApp* app_;
};

}  // namespace UICStp
