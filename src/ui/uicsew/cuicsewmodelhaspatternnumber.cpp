#include "uicsew/cuicsewmodelhaspatternnumber.h"

#include "pari/cparameter.h"

namespace UICSew {

CUICSewModelHasPatternNumber::CUICSewModelHasPatternNumber() {
    subscribe(kPatternNumber);
    subscribe(kElementPointerIndex);
}

CUICSewModelHasPatternNumber::~CUICSewModelHasPatternNumber() {
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelHasPatternNumber* CUICSewModelHasPatternNumber::getHasPatternNumberModel() {
    if (instance_ == nullptr) instance_ = new CUICSewModelHasPatternNumber();
    return instance_;
}

bool CUICSewModelHasPatternNumber::isActive() {
    return PARI::parameterHasValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kPatternNumber),
                                   PARI::CParameter::TEMP, true);
}

void CUICSewModelHasPatternNumber::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { notifyObservers(); }

}  // namespace UICSew
