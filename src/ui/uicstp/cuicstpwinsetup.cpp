#include "uicstp/cuicstpwinsetup.h"

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "sddi/csynchronousstoragedevicecatalog.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicstp/cuiactionstpdeletepersonalsewingprogram.h"
#include "uicstp/cuicstpapp.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuimodel332colorpalette.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuistoragedevicecatalogmodels.h"
#include "uicutil/cuitracelog.h"
#include "uicutil/iuiwinmsgbox.h"

namespace UICStp {

namespace {

constexpr int32_t kSetupRunMode = 3;

}  // namespace

CUICStpWinSetup::CModelNrOfPersonalSewingEntries::CModelNrOfPersonalSewingEntries(
    UICUtil::CUIStorageDeviceCatalog* combinations, UICUtil::CUIStorageDeviceCatalog* personal)
    : combinations_(combinations), personal_(personal) {
    (void)personal_;
}

void CUICStpWinSetup::CModelNrOfPersonalSewingEntries::prepareDraw(UIF::CUIFWidget*) {
    count_ = 0;
    if (combinations_ != nullptr) {
        UICUtil::CUIStorageDeviceCatalog::ParameterPtr thumbnail(new PARI::CParameter(
            UICUtil::CUIStorageDeviceCatalog::kThumbnailId, new PARI::CVariant(new BTI::CByteArray())));
        UIF::CUIFValueModel* withThumbnail = combinations_->filterModel(thumbnail);
        if (withThumbnail != nullptr) {
            withThumbnail->retain();
            count_ = static_cast<int32_t>(withThumbnail->value());
            withThumbnail->release();
        }
    }
    SDDI::CSynchronousStorageDeviceCatalog device("Personal");
    count_ += static_cast<int32_t>(device.countEntries(device.getRootFolder(), true));
}

CUICStpWinSetup::CUICStpWinSetup(CUICStpApp* app) : app_(app), traceLog_(new UICUtil::CUITraceLog()) {
    TQX_CHECK(app != nullptr);
    traceLog_->create();
}

CUICStpWinSetup::~CUICStpWinSetup() {
    traceLog_->terminate();
    if (nrOfPersonalEntries_ != nullptr) nrOfPersonalEntries_->release();
}

UICUtil::CUIActionAlterParameterFactory* CUICStpWinSetup::alterParameterFactory() const {
    return app_->alterParameterFactory();
}

UICUtil::CUIActionParamApplyAndSave* CUICStpWinSetup::paramApplyAndSaveAction() const {
    return app_->paramApplyAndSaveAction();
}

UICUtil::CUIActionInvokeSYMModeFactory* CUICStpWinSetup::invokeSYMModeFactory() const {
    return app_->invokeSYMModeFactory();
}

UICUtil::CUIActionSaveRestoreParams* CUICStpWinSetup::saveRestoreParamsAction() const {
    return app_->saveRestoreParamsAction();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::designCatalog() const { return app_->designCatalog(); }

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::ebyCardCatalog() const { return app_->ebyCardCatalog(); }

UICUtil::CUIModelResetToFactory* CUICStpWinSetup::resetToFactoryModel() const { return app_->resetToFactoryModel(); }

UIF::IUIFActionCB* CUICStpWinSetup::deletePersonalSewingProgramAction() const {
    CUIActionStpDeletePersonalSewingProgram* deletion = app_->deletePersonalSewingProgramAction();
    return deletion != nullptr ? deletion->action() : nullptr;
}

UIF::IUIFActionCB* CUICStpWinSetup::deletePersonalProgramsAction() const {
    CUIActionStpDeletePersonalSewingProgram* deletion = app_->deletePersonalSewingProgramAction();
    return deletion != nullptr ? deletion->anyScopeAction() : nullptr;
}

UIF::CUIFValueModel* CUICStpWinSetup::pageModel() const { return app_->pageModel(); }

UIF::CUIFValueModel* CUICStpWinSetup::startStopModel() const { return app_->startStopModel(); }

UIF::CUIFValueModel* CUICStpWinSetup::stateModel() const { return app_->stateModel(); }

UIF::CUIFValueModel* CUICStpWinSetup::hoopModel() const { return UICEby::CUICEbyModelHoop::getInstance(); }

CUICStpWinSetup::CModelNrOfPersonalSewingEntries* CUICStpWinSetup::nrOfPersonalSewingEntriesModel() {
    if (nrOfPersonalEntries_ == nullptr) {
        nrOfPersonalEntries_ = new CModelNrOfPersonalSewingEntries(app_->combinationCatalog(), app_->personalCatalog());
        nrOfPersonalEntries_->retain();
    }
    return nrOfPersonalEntries_;
}

UICEby::CUIActionEbyCalibrate* CUICStpWinSetup::ebyCalibrateAction() const { return app_->ebyCalibrateAction(); }

UICUtil::CUIActionParamClearSettings* CUICStpWinSetup::clearSettingsAction() const {
    return app_->clearSettingsAction();
}

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::combinationCatalog() const { return app_->combinationCatalog(); }

UICUtil::CUIStorageDeviceCatalog* CUICStpWinSetup::personalCatalog() const { return app_->personalCatalog(); }

UICUtil::CUIModelSYMSubMode* CUICStpWinSetup::subModeModel() const { return app_->subModeModel(); }

UICUtil::CUIVFMActionDelegator* CUICStpWinSetup::vfmActionDelegator() const { return app_->vfmActionDelegator(); }

UIF::CUIFValueModel* CUICStpWinSetup::optionModel() const { return app_->optionModel(); }

UIF::CUIFPresentationModel* CUICStpWinSetup::calibrateAllowedModel() const {
    return UICEby::CUICEbyControl::CModelCalibrateAllowed::instance();
}

UIF::IUIFActionCB* CUICStpWinSetup::createWelcomeTextAction() const {
    return UICUtil::IUIWinMsgBox::createChangeParamAction(kWelcomeTextId);
}

UIF::IUIFActionCB* CUICStpWinSetup::createSetupModeAction(int32_t subMode) const {
    UICUtil::CUIActionInvokeSYMModeFactory* factory = invokeSYMModeFactory();
    return factory != nullptr ? factory->createChangeMode(kSetupRunMode, subMode) : nullptr;
}

UICUtil::CUIModel332ColorPalette* CUICStpWinSetup::create332ColorPaletteModel() const {
    return new UICUtil::CUIModel332ColorPalette();
}

}  // namespace UICStp
