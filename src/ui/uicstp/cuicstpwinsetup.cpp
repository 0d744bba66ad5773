#include "uicstp/cuicstpwinsetup.h"

#include "fatal/assertionfailed.h"
#include "uicstp/cuicstpapp.h"
#include "uicutil/cuiactioninvokesymmodefactory.h"
#include "uif/cuifdefaultvaluemodel.h"

namespace UICStp {

namespace {

constexpr int32_t kSetupRunMode = 3;

}  // namespace

CUICStpWinSetup::CUICStpWinSetup(CUICStpApp* app) : app_(app) { TQX_CHECK(app != nullptr); }

CUICStpWinSetup::~CUICStpWinSetup() = default;

UICUtil::CUIActionParamApplyAndSave* CUICStpWinSetup::paramApplyAndSaveAction() const {
    return app_->applyAndSaveAction();
}

UICUtil::CUIActionInvokeSYMModeFactory* CUICStpWinSetup::invokeSYMModeFactory() const { return app_->modeFactory(); }

UIF::CUIFValueModel* CUICStpWinSetup::pageModel() const { return app_->modeCardModel(); }

UIF::IUIFActionCB* CUICStpWinSetup::createSetupModeAction(int32_t subMode) const {
    UICUtil::CUIActionInvokeSYMModeFactory* factory = invokeSYMModeFactory();
    return factory != nullptr ? factory->createChangeMode(kSetupRunMode, subMode) : nullptr;
}

}  // namespace UICStp
