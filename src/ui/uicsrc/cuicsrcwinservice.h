#pragma once
// The base of the service sub-application's windows: the one place where the service
// screens meet the sub-application. It hands out the sub-application's members (the model
// of a member that carries one), makes the small actions and models a screen needs per
// widget, and owns a trace-log model and the list of the service scripts.
#include <cstdint>
#include <string>

#include "uici/iuiaction.h"
#include "uici/iuiwinadapter.h"
#include "uicsrc/cuicsrcmodelptstatusfactory.h"
#include "uicsrc/cuicsrcptuserconfirmationfactory.h"

namespace UIF {
class CUIFValueModel;
class CUIFPresentationModel;
}  // namespace UIF
namespace UICUtil {
class CUIActionAlterParameterFactory;
class CUIActionInvokeSYMModeFactory;
class CUIActionParamApplyAndSave;
class CUIActionParamClearSettings;
class CUIActionParamResetAllToFactory;
class CUIModelFileContainer;
class CUIModelKeyState;
class CUIModelObservables;
class CUIModelSYMSubMode;
class CUIStorageDeviceCatalog;
class CUITraceLog;
class CUIVFMActionDelegator;
}  // namespace UICUtil
namespace UICEby {
class CUICEbyModelHoop;
}

namespace UICSrc {

class CUICSrcApp;
class CUICSrcModelStartStep;
class CUICSrcModelStartStop;
class CUICSrcModelState;
class CUICSrcModelStep;

class CUICSrcWinService : public UICI::IUIWinAdapter {
public:
    static constexpr const char* kServiceScripts = "servicescripts.zip";
    static constexpr const char* kScriptPattern = "*.xml";

    // The derived windows check that they are given a sub-application.
    explicit CUICSrcWinService(CUICSrcApp* app);
    // Ends the trace-log model and lets go of the scripts list.
    ~CUICSrcWinService() override;

    // Destroys the screens' widgets.
    virtual void releaseWidgets() = 0;
    void close() override { releaseWidgets(); }
    // From the sub-application's cache, not the window's own.
    UICI::CUIParamAdapter* parameterAdapter(int32_t number) override;

    CUICSrcApp* app() const { return app_; }

    UICUtil::CUIActionAlterParameterFactory* alterParameterFactory() const;
    UICUtil::CUIActionParamApplyAndSave* paramApplyAndSaveAction() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserCancelConfirmation* ptCancelAction() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserOKConfirmation* ptOkAction() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserCancelConfirmation* ptCancelModel() const;
    CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserOKConfirmation* ptOkModel() const;
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction4() const;
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction8() const;
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction16() const;
    UICUtil::CUIActionParamResetAllToFactory* resetToFactoryAction12() const;
    UICUtil::CUIActionParamClearSettings* clearSettingsAction() const;
    UICI::IUIAction* ebyCalibrateAction() const;
    UICUtil::CUIActionInvokeSYMModeFactory* invokeSYMModeFactory() const;
    UICUtil::CUIVFMActionDelegator* vfmActionDelegator() const;
    // New objects that nothing holds; the widget they are given to retains them.
    UICI::IUIAction* createSrcCommandAction(int32_t command) const;
    UICI::IUIAction* createSrcModeAction(int32_t subMode) const;
    UICI::IUIAction* createPTModeAction(int32_t subMode) const;
    UICUtil::CUIModelKeyState* createFunctionKeyStateModel(int32_t virtualFunction) const;
    UICUtil::CUIModelKeyState* createKeyStateModel(uint16_t keyCode) const;
    UICUtil::CUIModelObservables* createObservablesModel() const;
    // The archive's "*.xml" members, listed at once; choosing a row runs its script.
    UICUtil::CUIModelFileContainer* createFileListModel(const std::string& archive) const;

    // The second regulator direction's model when set, else the first's.
    UIF::CUIFValueModel* dqpDirectionModel(bool second) const;
    UIF::CUIFPresentationModel* footControlKickBackModel() const;
    UIF::CUIFValueModel* footControlPositionModel() const;
    UIF::CUIFValueModel* ttaCalibrationModel() const;
    // The embroidery UI's shared hoop model.
    UICEby::CUICEbyModelHoop* hoopModel() const;
    UICUtil::CUIModelSYMSubMode* subModeModel() const;
    UIF::CUIFPresentationModel* scriptRunnerModel() const;
    // The window's own list of "servicescripts.zip", made and held on the first call.
    UICUtil::CUIModelFileContainer* serviceScriptsModel();
    CUICSrcModelStartStep* startStepModel() const;
    CUICSrcModelStartStop* startStopModel() const;
    CUICSrcModelState* stateModel() const;
    CUICSrcModelStep* stepModel() const;
    CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* ptStatusModel(int32_t test) const;
    // The catalogue of the sewing control's stitch categories.
    UICUtil::CUIStorageDeviceCatalog* sewStorageDeviceCatalog() const;
    UICUtil::CUITraceLog* traceLogModel() const { return traceLog_; }

private:
    CUICSrcApp* app_;
    UICUtil::CUIModelFileContainer* serviceScripts_ = nullptr;
    UICUtil::CUITraceLog* traceLog_;
};

}  // namespace UICSrc
