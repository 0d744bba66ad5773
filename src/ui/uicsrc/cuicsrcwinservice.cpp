#include "uicsrc/cuicsrcwinservice.h"

#include "uiceby/cuiactionebycalibrate.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uici/cuiparameters.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsrc/cuiactionptmode.h"
#include "uicsrc/cuiactionsrccommand.h"
#include "uicsrc/cuiactionsrcmode.h"
#include "uicsrc/cuicsrcapp.h"
#include "uicsrc/cuicsrcmodeldqpdirection.h"
#include "uicsrc/cuicsrcmodelfootcontrolkickback.h"
#include "uicsrc/cuicsrcmodelfootcontrolposition.h"
#include "uicsrc/cuicsrcmodelttacalibration.h"
#include "uicsrc/cuicsrcscriptrunner.h"
#include "uicutil/cuimodelfilecontainer.h"
#include "uicutil/cuimodelkeystate.h"
#include "uicutil/cuimodelobservables.h"
#include "uicutil/cuitracelog.h"

namespace UICSrc {

CUICSrcWinService::CUICSrcWinService(CUICSrcApp* app) : app_(app), traceLog_(new UICUtil::CUITraceLog()) {
    traceLog_->create();
}

CUICSrcWinService::~CUICSrcWinService() {
    traceLog_->terminate();
    if (serviceScripts_ != nullptr) serviceScripts_->release();
}

UICI::CUIParamAdapter* CUICSrcWinService::parameterAdapter(int32_t number) {
    return app_->parameters().adapter(number);
}

UICUtil::CUIActionAlterParameterFactory* CUICSrcWinService::alterParameterFactory() const {
    return app_->alterParameterFactory();
}
UICUtil::CUIActionParamApplyAndSave* CUICSrcWinService::paramApplyAndSaveAction() const {
    return app_->paramApplyAndSaveAction();
}
CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserCancelConfirmation* CUICSrcWinService::ptCancelAction() const {
    return app_->ptUserConfirmationFactory()->cancelAction();
}
CUICSrcPTUserConfirmationFactory::CUICSrcActionPTUserOKConfirmation* CUICSrcWinService::ptOkAction() const {
    return app_->ptUserConfirmationFactory()->okAction();
}
CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserCancelConfirmation* CUICSrcWinService::ptCancelModel() const {
    return app_->ptUserConfirmationFactory()->cancelModel();
}
CUICSrcPTUserConfirmationFactory::CUICSrcModelPTUserOKConfirmation* CUICSrcWinService::ptOkModel() const {
    return app_->ptUserConfirmationFactory()->okModel();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::resetToFactoryAction4() const {
    return app_->resetToFactoryAction4();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::resetToFactoryAction8() const {
    return app_->resetToFactoryAction8();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::resetToFactoryAction16() const {
    return app_->resetToFactoryAction16();
}
UICUtil::CUIActionParamResetAllToFactory* CUICSrcWinService::resetToFactoryAction12() const {
    return app_->resetToFactoryAction12();
}
UICUtil::CUIActionParamClearSettings* CUICSrcWinService::clearSettingsAction() const {
    return app_->clearSettingsAction();
}
UICI::IUIAction* CUICSrcWinService::ebyCalibrateAction() const { return app_->ebyCalibrateAction(); }
UICUtil::CUIActionInvokeSYMModeFactory* CUICSrcWinService::invokeSYMModeFactory() const {
    return app_->invokeSYMModeFactory();
}
UICUtil::CUIVFMActionDelegator* CUICSrcWinService::vfmActionDelegator() const { return app_->vfmActionDelegator(); }

UICI::IUIAction* CUICSrcWinService::createSrcCommandAction(int32_t command) const {
    return new CUIActionSrcCommand(command);
}
UICI::IUIAction* CUICSrcWinService::createSrcModeAction(int32_t subMode) const { return new CUIActionSrcMode(subMode); }
UICI::IUIAction* CUICSrcWinService::createPTModeAction(int32_t subMode) const { return new CUIActionPTMode(subMode); }
UICUtil::CUIModelKeyState* CUICSrcWinService::createFunctionKeyStateModel(int32_t virtualFunction) const {
    return app_->keyStateFactory()->createByVirtualFunction(virtualFunction);
}
UICUtil::CUIModelKeyState* CUICSrcWinService::createKeyStateModel(uint16_t keyCode) const {
    return app_->keyStateFactory()->createByKeyCode(keyCode);
}
UICUtil::CUIModelObservables* CUICSrcWinService::createObservablesModel() const {
    return new UICUtil::CUIModelObservables("");
}

UICUtil::CUIModelFileContainer* CUICSrcWinService::createFileListModel(const std::string& archive) const {
    auto* list = new UICUtil::CUIModelFileContainer(archive, kScriptPattern);
    list->setStartOnSelect();
    return list;
}

UIF::CUIFValueModel* CUICSrcWinService::dqpDirectionModel(bool second) const {
    return second ? app_->dqpDirection2Model() : app_->dqpDirectionModel();
}
UIF::CUIFPresentationModel* CUICSrcWinService::footControlKickBackModel() const {
    return app_->footControlKickBackModel();
}
UIF::CUIFValueModel* CUICSrcWinService::footControlPositionModel() const { return app_->footControlPositionModel(); }
UIF::CUIFValueModel* CUICSrcWinService::ttaCalibrationModel() const { return app_->ttaCalibrationModel(); }
UICEby::CUICEbyModelHoop* CUICSrcWinService::hoopModel() const { return UICEby::CUICEbyModelHoop::getInstance(); }
UICUtil::CUIModelSYMSubMode* CUICSrcWinService::subModeModel() const { return app_->subModeModel(); }
UIF::CUIFPresentationModel* CUICSrcWinService::scriptRunnerModel() const { return app_->scriptRunner(); }

UICUtil::CUIModelFileContainer* CUICSrcWinService::serviceScriptsModel() {
    if (serviceScripts_ == nullptr) {
        serviceScripts_ = new UICUtil::CUIModelFileContainer(kServiceScripts, kScriptPattern);
        serviceScripts_->retain();
    }
    return serviceScripts_;
}

CUICSrcModelStartStep* CUICSrcWinService::startStepModel() const { return app_->startStepModel(); }
CUICSrcModelStartStop* CUICSrcWinService::startStopModel() const { return app_->startStopModel(); }
CUICSrcModelState* CUICSrcWinService::stateModel() const { return app_->stateModel(); }
CUICSrcModelStep* CUICSrcWinService::stepModel() const { return app_->stepModel(); }
CUICSrcModelPTStatusFactory::CUICSrcModelPTStatus* CUICSrcWinService::ptStatusModel(int32_t test) const {
    return app_->ptStatusFactory()->statusModel(test);
}
UICUtil::CUIStorageDeviceCatalog* CUICSrcWinService::sewStorageDeviceCatalog() const {
    return app_->sewControl()->categoryCatalog();
}

}  // namespace UICSrc
