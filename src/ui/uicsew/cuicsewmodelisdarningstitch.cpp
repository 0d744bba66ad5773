#include "uicsew/cuicsewmodelisdarningstitch.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

CUICSewModelIsDarningStitch::CUICSewModelIsDarningStitch(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(length_, parameters_->adapter(kDarningLength), this);
}

CUICSewModelIsDarningStitch::~CUICSewModelIsDarningStitch() {
    UIF::exchangeObserved(length_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelIsDarningStitch* CUICSewModelIsDarningStitch::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelIsDarningStitch(parameters);
    return instance_;
}

bool CUICSewModelIsDarningStitch::isActive() {
    return PARI::parameterHasValue(parameters_->currentParameter(kDarningLength), PARI::CParameter::TEMP, true);
}

}  // namespace UICSew
