#include "uicsew/cuicsewmodelbalanceffyffxufy.h"

#include <iterator>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uicsew/uicsewparameters.h"

namespace UICSew {

namespace {

constexpr int32_t kOrder[] = {CUICSewModelBalanceFFYFFXUFY::kBalanceY, CUICSewModelBalanceFFYFFXUFY::kBalanceX,
                              CUICSewModelBalanceFFYFFXUFY::kBalanceUpperY};

bool differsFromDefault(const UICI::CUIParameters& parameters, int32_t id) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameters.currentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    const PARI::CVariant* stored = parameter->getValue(PARI::CParameter::DEFAULT, false);
    if (stored == nullptr || stored->isNull()) return false;
    return current->asFloat() != stored->asFloat();
}

}  // namespace

CUICSewModelBalanceFFYFFXUFY::CUICSewModelBalanceFFYFFXUFY(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    for (size_t i = 0; i < std::size(kOrder); ++i)
        UIF::exchangeObserved(adapters_[i], parameters_->adapter(kOrder[i]), this);
}

CUICSewModelBalanceFFYFFXUFY::~CUICSewModelBalanceFFYFFXUFY() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

bool CUICSewModelBalanceFFYFFXUFY::isVisible() {
    for (int32_t id : kOrder)
        if (hasCurrentValue(id)) return true;
    return false;
}

float CUICSewModelBalanceFFYFFXUFY::value() {
    for (int32_t id : kOrder)
        if (differsFromDefault(*parameters_, id)) return 1;
    return 0;
}

}  // namespace UICSew
