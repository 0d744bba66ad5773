#include "uicutil/cuimodelispunchtoolactive.h"

#include "mmu/crcptrconst.h"
#include "pari/cvariant.h"

namespace UICUtil {

namespace {

CUIModelIsPunchToolActive* gPunchToolModel = nullptr;

bool holdsPunch(int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    const PARI::CVariant* value = parameter.isNull() ? nullptr : parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isString() && value->asString() == "PUNCH";
}

}  // namespace

CUIModelIsPunchToolActive::CUIModelIsPunchToolActive() {
    subscribe(kStitchPlateName);
    subscribe(kNeedleName);
}

CUIModelIsPunchToolActive::~CUIModelIsPunchToolActive() {
    if (gPunchToolModel == this) gPunchToolModel = nullptr;
}

bool CUIModelIsPunchToolActive::isActive() { return holdsPunch(kStitchPlateName) || holdsPunch(kNeedleName); }

void CUIModelIsPunchToolActive::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { notifyObservers(); }

CUIModelIsPunchToolActive* getIsPunchToolActiveModel() {
    if (gPunchToolModel == nullptr) gPunchToolModel = new CUIModelIsPunchToolActive();
    return gPunchToolModel;
}

}  // namespace UICUtil
