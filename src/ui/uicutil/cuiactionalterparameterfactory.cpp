#include "uicutil/cuiactionalterparameterfactory.h"

#include "pari/cparaminfo.h"
#include "pari/cvariant.h"

namespace UICUtil {

namespace {

uint32_t catalogueType(int32_t id) { return PARI::CParamInfo::getType(static_cast<uint16_t>(id)); }

}  // namespace

void CUIActionAlterParameterFactory::CActionChangeParameter::performWithValue(float) {
    switch (catalogueType(id_)) {
        case PARI::CVariant::TYPE_BOOL:
            sendBool(id_, value_ > 0.0f);
            break;
        case PARI::CVariant::TYPE_LONG:
            sendLong(id_, static_cast<int32_t>(value_));
            break;
        default:
            sendFloat(id_, value_);
            break;
    }
}

void CUIActionAlterParameterFactory::CActionIncrementParameter::step(int32_t id, float step) {
    if (id == -1) return;
    if (catalogueType(id) == PARI::CVariant::TYPE_LONG)
        sendIncrement(id, static_cast<int32_t>(step));
    else
        sendIncrement(id, step);
}

void CUIActionAlterParameterFactory::CActionIncrementParameter::performWithValue(float) {
    step(firstId_, firstStep_);
    step(secondId_, secondStep_);
}

CUIActionAlterParameterFactory::CActionChangeParameter* CUIActionAlterParameterFactory::createChangeAction(
    int32_t id, float value) {
    return new CActionChangeParameter(id, value);
}

CUIActionAlterParameterFactory::CActionIncrementParameter* CUIActionAlterParameterFactory::createIncrementAction(
    int32_t firstId, float firstStep, int32_t secondId, float secondStep) {
    return new CActionIncrementParameter(firstId, firstStep, secondId, secondStep);
}

void CUIActionAlterParameterFactory::terminate() { delete this; }

}  // namespace UICUtil
