#include "uicsew/cuicsewmodelhaslengthcontrolfeature.h"

#include "fatal/assertionfailed.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

CUICSewModelHasLengthControlFeature::CUICSewModelHasLengthControlFeature(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
}

bool CUICSewModelHasLengthControlFeature::create() {
    retain();
    UIF::exchangeObserved(mode_, parameters_->adapter(kLengthControlMode), this);
    UIF::exchangeObserved(counter_, parameters_->adapter(kStitchCounterIsActive), this);
    return true;
}

void CUICSewModelHasLengthControlFeature::terminate() {
    UIF::exchangeObserved(mode_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(counter_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    release();
}

float CUICSewModelHasLengthControlFeature::value() { return mode_ != nullptr && mode_->isVisible() ? 1 : 0; }

}  // namespace UICSew
