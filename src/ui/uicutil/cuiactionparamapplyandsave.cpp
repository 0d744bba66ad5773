#include "uicutil/cuiactionparamapplyandsave.h"

#include "uici/cuithingcontainer.h"

namespace UICUtil {

void CUIActionParamApplyAndSave::performWithValue(float) { send(); }

void CUIActionParamApplyAndSave::destroyIfUnreferenced() { IUIFReferenceCounted::destroyIfUnreferenced(); }

bool CUIActionParamApplyAndSave::create() {
    retain();
    return container().create();
}

void CUIActionParamApplyAndSave::terminate() {
    container().terminate();
    release();
}

}  // namespace UICUtil
