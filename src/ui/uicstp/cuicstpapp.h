#pragma once
// The setup sub-application base of the run modes Setup and UICalibration: it owns the models
// and actions of the setup screens, the catalogues of the user's own programs, combinations and
// designs, and the factory reset with the deletion of the personal sewing programs. Its product
// layer adds the window and the key bindings.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICEby {
class CUIActionEbyCalibrate;
}
namespace UICSrc {
class CUICSrcModelStartStop;
class CUICSrcModelState;
}  // namespace UICSrc
namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionSaveRestoreParams;
class CUIModelResetToFactory;
class CUIModelSYMSubMode;
class CUIModelValue;
class CUIStorageDeviceCatalog;
class CUIVFMActionDelegator;
}  // namespace UICUtil

namespace UICStp {

class CUIActionStpDeletePersonalSewingProgram;

class CUICStpApp : public UICI::IUISubApp {
public:
    ~CUICStpApp() override;

    const char* getName() override { return "UISubAppSetup"; }
    // Makes the members, each a thing of the container; the derived class adds its own and
    // then creates the container's things.
    bool create() override;
    // Sets the sub-mode, resets the test models and the option, chooses the page of the
    // sub-modes that have one and, for the factory reset, opens the catalogues it deletes.
    void showMainWindow(int32_t runMode, int32_t subMode) override;

    // The page of a setup sub-mode: 0 the pages, 1 the settings restore, 2 the home card;
    // -1 for one that leaves the page as it is.
    static int32_t pageOf(int32_t subMode);

    UICUtil::CUIActionParamApplyAndSave* paramApplyAndSaveAction() const { return applyAndSave_; }
    UICEby::CUIActionEbyCalibrate* ebyCalibrateAction() const { return ebyCalibrate_; }
    UICUtil::CUIActionParamClearSettings* clearSettingsAction() const { return clearSettings_; }
    UICUtil::CUIActionAlterParameterFactory* alterParameterFactory() const { return alterParameter_; }
    CUIActionStpDeletePersonalSewingProgram* deletePersonalSewingProgramAction() const { return deletePersonal_; }
    UICUtil::CUIActionInvokeSYMModeFactory* invokeSYMModeFactory() const { return invokeMode_; }
    UICUtil::CUIActionSaveRestoreParams* saveRestoreParamsAction() const { return saveRestore_; }
    UICSrc::CUICSrcModelStartStop* startStopModel() const { return startStop_; }
    UICSrc::CUICSrcModelState* stateModel() const { return state_; }
    UICUtil::CUIModelSYMSubMode* subModeModel() const { return subModeModel_; }
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator() const { return vfmDelegator_; }
    UICUtil::CUIStorageDeviceCatalog* designCatalog() const { return designs_; }
    UICUtil::CUIStorageDeviceCatalog* ebyCardCatalog() const { return ebyCard_; }
    UICUtil::CUIModelValue* optionModel() const { return option_; }
    UICUtil::CUIModelResetToFactory* resetToFactoryModel() const { return resetToFactory_; }
    UICUtil::CUIModelValue* pageModel() const { return page_; }
    UICUtil::CUIStorageDeviceCatalog* combinationCatalog() const { return combinations_; }
    UICUtil::CUIStorageDeviceCatalog* personalCatalog() const { return personal_; }

protected:
    explicit CUICStpApp(OMThread* thread);

    void terminateChildren() override;

private:
    UICUtil::CUIActionParamApplyAndSave* applyAndSave_ = nullptr;
    UICEby::CUIActionEbyCalibrate* ebyCalibrate_ = nullptr;
    UICUtil::CUIActionParamClearSettings* clearSettings_ = nullptr;
    UICUtil::CUIActionAlterParameterFactory* alterParameter_ = nullptr;
    CUIActionStpDeletePersonalSewingProgram* deletePersonal_ = nullptr;
    UICUtil::CUIActionInvokeSYMModeFactory* invokeMode_ = nullptr;
    UICUtil::CUIActionSaveRestoreParams* saveRestore_ = nullptr;
    UICSrc::CUICSrcModelStartStop* startStop_ = nullptr;
    UICSrc::CUICSrcModelState* state_ = nullptr;
    UICUtil::CUIModelSYMSubMode* subModeModel_ = nullptr;
    UICUtil::CUIVFMActionDelegator* vfmDelegator_ = nullptr;
    UICUtil::CUIStorageDeviceCatalog* designs_ = nullptr;
    UICUtil::CUIStorageDeviceCatalog* ebyCard_ = nullptr;
    UICUtil::CUIModelValue* option_ = nullptr;
    UICUtil::CUIModelResetToFactory* resetToFactory_ = nullptr;
    UICUtil::CUIModelValue* page_ = nullptr;
    UICUtil::CUIStorageDeviceCatalog* combinations_ = nullptr;
    UICUtil::CUIStorageDeviceCatalog* personal_ = nullptr;
};

}  // namespace UICStp
