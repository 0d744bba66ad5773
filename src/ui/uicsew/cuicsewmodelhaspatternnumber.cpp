#include "uicsew/cuicsewmodelhaspatternnumber.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

CUICSewModelHasPatternNumber::CUICSewModelHasPatternNumber(UICI::CUIParameters* parameters) : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(number_, parameters_->adapter(kPatternNumber), this);
    UIF::exchangeObserved(pointer_, parameters_->adapter(kElementPointerIndex), this);
}

CUICSewModelHasPatternNumber::~CUICSewModelHasPatternNumber() {
    UIF::exchangeObserved(number_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(pointer_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelHasPatternNumber* CUICSewModelHasPatternNumber::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelHasPatternNumber(parameters);
    return instance_;
}

bool CUICSewModelHasPatternNumber::isActive() {
    return PARI::parameterHasValue(parameters_->currentParameter(kPatternNumber), PARI::CParameter::TEMP, true);
}

}  // namespace UICSew
