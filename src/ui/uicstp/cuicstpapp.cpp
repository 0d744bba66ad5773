#include "uicstp/cuicstpapp.h"

#include "symi/isystemmgr.h"
#include "uici/cuithingcontainer.h"
#include "uiceby/cuiactionebycalibrate.h"
#include "uicsrc/cuicsrcmodelstate.h"
#include "uicstp/cuiactionstpdeletepersonalsewingprogram.h"
#include "uicutil/cuiactionalterparameterfactory.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamclearsettings.h"
#include "uicutil/cuiactionsaverestoreparams.h"
#include "uicutil/cuimodelresettofactory.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uicutil/cuimodelvalue.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/cuivfmactiondelegator.h"

namespace UICStp {

namespace {

enum : int32_t { kResetToFactory = 102, kResetScope = 12 };

template <class T>
T* addThing(UICI::CUIThingContainer& container, T* thing) {
    container.add(thing);
    return thing;
}

UICUtil::CUIModelValue* makeValue(float maximum) {
    auto* model = new UICUtil::CUIModelValue();
    model->setMaximum(maximum);
    return model;
}

bool subSystemRegistered(const char* name) {
    SYMI::ISystemMGR* system = SYMI::ISystemMGR::findInstance();
    return system != nullptr && system->isSubSystemRegistered(name);
}

void openRoot(UICUtil::CUIStorageDeviceCatalog* catalog, const char* name) {
    catalog->openDevice(name, UICUtil::CUIStorageDeviceCatalog::ParameterPtr(), true);
}

}  // namespace

CUICStpApp::CUICStpApp(OMThread* thread) : IUISubApp(thread, "CUICStpApp") {}

CUICStpApp::~CUICStpApp() { delete deletePersonal_; }

bool CUICStpApp::create() {
    UICI::CUIThingContainer& things = container();
    applyAndSave_ = addThing(things, new UICUtil::CUIActionParamApplyAndSave());
    clearSettings_ = addThing(things, new UICUtil::CUIActionParamClearSettings(2));
    vfmDelegator_ = addThing(things, new UICUtil::CUIVFMActionDelegator(nullptr));
    invokeMode_ = addThing(things, new UICUtil::CUIActionInvokeSYMModeFactory());
    alterParameter_ = addThing(things, new UICUtil::CUIActionAlterParameterFactory());
    ebyCalibrate_ = addThing(things, new UICEby::CUIActionEbyCalibrate());
    saveRestore_ = addThing(things, new UICUtil::CUIActionSaveRestoreParams(&parameters()));
    option_ = addThing(things, makeValue(1));
    page_ = addThing(things, makeValue(2));
    combinations_ = addThing(things, new UICUtil::CUIStorageDeviceCatalog(nullptr));
    personal_ = addThing(things, new UICUtil::CUIStorageDeviceCatalog(nullptr));
    designs_ = addThing(things, new UICUtil::CUIStorageDeviceCatalog(nullptr));
    ebyCard_ = addThing(things, new UICUtil::CUIStorageDeviceCatalog(nullptr));
    deletePersonal_ = addThing(things, new CUIActionStpDeletePersonalSewingProgram(personal_, combinations_));
    resetToFactory_ =
        addThing(things, new UICUtil::CUIModelResetToFactory(kResetScope, deletePersonal_->action(), deletePersonal_));
    state_ = addThing(things, new UICSrc::CUICSrcModelState());
    startStop_ = addThing(things, new UICSrc::CUICSrcModelStartStop());
    subModeModel_ = addThing(things, new UICUtil::CUIModelSYMSubMode());
    return true;
}

int32_t CUICStpApp::pageOf(int32_t subMode) {
    switch (subMode) {
        case 0:  // Default
        case 1:  // Idle
            return 0;
        case 22:  // AutomaticUpdateRestoreUserSettings
            return 1;
        case 160:  // Home
            return 2;
        default:
            return -1;
    }
}

void CUICStpApp::showMainWindow(int32_t, int32_t subMode) {
    if (subModeModel_ == nullptr) return;
    subModeModel_->setSubMode(subMode);
    startStop_->reset();
    state_->reset();
    option_->setValue(0);
    const int32_t page = pageOf(subMode);
    if (page >= 0) page_->setValue(static_cast<float>(page));
    if (subMode != kResetToFactory) return;
    openRoot(combinations_, "MyCombination");
    openRoot(personal_, "Personal");
    if (subSystemRegistered("EMC") || subSystemRegistered("EBY")) {
        openRoot(designs_, "MyDesign");
        openRoot(ebyCard_, "EBY_PC_CARD");
    }
}

void CUICStpApp::terminateChildren() {
    IUISubApp::terminateChildren();
    applyAndSave_ = nullptr;
    ebyCalibrate_ = nullptr;
    clearSettings_ = nullptr;
    alterParameter_ = nullptr;
    // The reset model may hold the deletion's scope part until its own end.
    delete deletePersonal_;
    deletePersonal_ = nullptr;
    invokeMode_ = nullptr;
    saveRestore_ = nullptr;
    startStop_ = nullptr;
    state_ = nullptr;
    subModeModel_ = nullptr;
    vfmDelegator_ = nullptr;
    designs_ = ebyCard_ = combinations_ = personal_ = nullptr;
    option_ = nullptr;
    resetToFactory_ = nullptr;
    page_ = nullptr;
}

}  // namespace UICStp
