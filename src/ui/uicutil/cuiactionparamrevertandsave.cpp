#include "uicutil/cuiactionparamrevertandsave.h"

#include "pari/cparameter.h"
#include "uici/cuithingcontainer.h"
#include "uicutil/cuiactionparamapplyandsave.h"
#include "uicutil/cuiactionparamclearsettings.h"

namespace UICUtil {

bool CUIActionParamRevertAndSave::create() {
    retain();
    auto* clearTemp = new CUIActionParamClearSettings(PARI::CParameter::TEMP);
    auto* clearUser = new CUIActionParamClearSettings(PARI::CParameter::USER);
    auto* save = new CUIActionParamApplyAndSave();
    container().add(clearTemp);
    addAction(clearTemp);
    container().add(clearUser);
    addAction(clearUser);
    container().add(save);
    addAction(save);
    return container().create();
}

void CUIActionParamRevertAndSave::destroyIfUnreferenced() {
    CUIActionContainer::destroyIfUnreferenced();
    IUIFReferenceCounted::destroyIfUnreferenced();
}

void CUIActionParamRevertAndSave::terminate() {
    container().terminate();
    release();
}

}  // namespace UICUtil
