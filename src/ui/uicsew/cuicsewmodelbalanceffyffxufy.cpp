#include "uicsew/cuicsewmodelbalanceffyffxufy.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uicsew/uicsewparameters.h"

namespace UICSew {

namespace {

constexpr int32_t kOrder[] = {CUICSewModelBalanceFFYFFXUFY::kBalanceY, CUICSewModelBalanceFFYFFXUFY::kBalanceX,
                              CUICSewModelBalanceFFYFFXUFY::kBalanceUpperY};

bool differsFromDefault(int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* stored = parameter->getValue(PARI::CParameter::DEFAULT, false);
    if (stored == nullptr || stored->isNull()) return false;
    return current->asFloat() != stored->asFloat();
}

}  // namespace

CUICSewModelBalanceFFYFFXUFY::CUICSewModelBalanceFFYFFXUFY() {
    for (int32_t id : kOrder) subscribe(id);
}

bool CUICSewModelBalanceFFYFFXUFY::isVisible() {
    for (int32_t id : kOrder)
        if (hasCurrentValue(id)) return true;
    return false;
}

float CUICSewModelBalanceFFYFFXUFY::value() {
    for (int32_t id : kOrder)
        if (differsFromDefault(id)) return 1;
    return 0;
}

}  // namespace UICSew
