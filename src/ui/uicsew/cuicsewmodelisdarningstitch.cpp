#include "uicsew/cuicsewmodelisdarningstitch.h"

#include "pari/cparameter.h"

namespace UICSew {

CUICSewModelIsDarningStitch::CUICSewModelIsDarningStitch() { subscribe(kDarningLength); }

CUICSewModelIsDarningStitch::~CUICSewModelIsDarningStitch() {
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelIsDarningStitch* CUICSewModelIsDarningStitch::getIsDarningStitchModel() {
    if (instance_ == nullptr) instance_ = new CUICSewModelIsDarningStitch();
    return instance_;
}

bool CUICSewModelIsDarningStitch::isActive() {
    return PARI::parameterHasValue(PARI::CMsgPARParameterChanged::getCurrentParameter(kDarningLength),
                                   PARI::CParameter::TEMP, true);
}

void CUICSewModelIsDarningStitch::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { notifyObservers(); }

}  // namespace UICSew
