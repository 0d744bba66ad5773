#include "uicutil/cuiactionalterparameter.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"

namespace UICUtil {

CUIActionAlterParameter::CUIActionAlterParameter(int32_t id) : id_(id), valueFromExecute_(true) {}

CUIActionAlterParameter::CUIActionAlterParameter(int32_t id, float value)
    : id_(id), value_(value), valueFromExecute_(false) {}

MMU::CRcPtrConst<PARI::CParameter> CUIActionAlterParameter::createParameter(float value) const {
    PARI::CVariant* variant = nullptr;
    switch (PARI::CParamInfo::getType(static_cast<uint16_t>(id_))) {
        case PARI::CVariant::TYPE_BOOL:
            variant = new PARI::CVariant(value > 0.0f);
            break;
        case PARI::CVariant::TYPE_LONG:
            variant = new PARI::CVariant(static_cast<int32_t>(value));
            break;
        case PARI::CVariant::TYPE_FLOAT:
            variant = new PARI::CVariant(value);
            break;
        default:
            TQX_FATAL();
    }
    return MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id_), variant));
}

bool CUIActionAlterParameter::create() {
    active_ = false;
    retain();
    return true;
}

void CUIActionAlterParameter::initialize(UICI::CUIConfirmationTokenRef token) {
    active_ = true;
    token.release();
}

void CUIActionAlterParameter::deinitialize(UICI::CUIConfirmationTokenRef token) {
    active_ = false;
    token.release();
}

void CUIActionAlterParameter::terminate() { release(); }

void CUIActionChangeParameter::performWithValue(float value) {
    if (isActive()) send(createParameter(valueToUse(value)));
}

void CUIActionIncrementParameter::performWithValue(float value) {
    if (isActive()) sendIncrement(parameterId(), valueToUse(value));
}

}  // namespace UICUtil
