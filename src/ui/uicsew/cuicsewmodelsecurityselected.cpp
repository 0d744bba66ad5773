#include "uicsew/cuicsewmodelsecurityselected.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

// The current value against the DEFAULT layer, when the parameter has both.
bool differsFromDefault(const UICI::CUIParameters& parameters, int32_t id, bool text) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = parameters.currentParameter(id);
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* stored = parameter->getValue(PARI::CParameter::DEFAULT, false);
    if (stored == nullptr || stored->isNull()) return false;
    const PARI::CVariant* current = parameter->getValue(PARI::CParameter::TEMP, true);
    if (!text) return current->asFloat() != stored->asFloat();
    return current->isString() && stored->isString() && current->asString() != stored->asString();
}

}  // namespace

CUICSewModelSecuritySelected::CUICSewModelSecuritySelected(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    for (size_t i = 0; i < std::size(kIds); ++i)
        UIF::exchangeObserved(adapters_[i], parameters_->adapter(kIds[i]), this);
}

CUICSewModelSecuritySelected::~CUICSewModelSecuritySelected() {
    for (UICI::CUIParamAdapter*& adapter : adapters_)
        UIF::exchangeObserved(adapter, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
}

bool CUICSewModelSecuritySelected::isActive() {
    return differsFromDefault(*parameters_, kStitchPlateWidth, false) ||
           differsFromDefault(*parameters_, kNeedleWidth, false) ||
           differsFromDefault(*parameters_, kStitchPlateName, true) ||
           differsFromDefault(*parameters_, kNeedleName, true);
}

}  // namespace UICSew
