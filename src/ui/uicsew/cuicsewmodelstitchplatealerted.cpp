/*
 * Compares the width the pattern needs with the width ranges of the plate. The two observed
 * adapters serve only to pass changes on to the observers; isSelected() reads the parameters
 * afresh from the cache on each call and keeps no result. The shared instance is made by
 * instance() and forgets itself in the destructor.
 */
#include "uicsew/cuicsewmodelstitchplatealerted.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"

namespace UICSew {

namespace {

using ParameterConstPtr = MMU::CRcPtrConst<PARI::CParameter>;

// Folds a null parameter, a missing value and a null value into one nullptr. Callers keep the
// parameter's pointer in a local while they use the result.
const PARI::CVariant* plateValue(const ParameterConstPtr& parameter) {
    if (parameter.isNull()) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

}  // namespace

CUICSewModelStitchPlateAlerted::CUICSewModelStitchPlateAlerted(UICI::CUIParameters* parameters)
    : parameters_(parameters) {
    TQX_CHECK(parameters != nullptr);
    UIF::exchangeObserved(plate_, parameters_->adapter(kPlateWidthRange), this);
    UIF::exchangeObserved(scale_, parameters_->adapter(kScaleX), this);
}

CUICSewModelStitchPlateAlerted::~CUICSewModelStitchPlateAlerted() {
    UIF::exchangeObserved(plate_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    UIF::exchangeObserved(scale_, static_cast<UICI::CUIParamAdapter*>(nullptr), this);
    // An object constructed directly, not through instance(), must leave the shared pointer alone.
    if (instance_ == this) instance_ = nullptr;
}

CUICSewModelStitchPlateAlerted* CUICSewModelStitchPlateAlerted::instance(UICI::CUIParameters* parameters) {
    if (instance_ == nullptr) instance_ = new CUICSewModelStitchPlateAlerted(parameters);
    return instance_;
}

bool CUICSewModelStitchPlateAlerted::isSelected() {
    const ParameterConstPtr range = parameters_->currentParameter(kMachineRangeX);
    const ParameterConstPtr scale = parameters_->currentParameter(kScaleX);
    const ParameterConstPtr plate = parameters_->currentParameter(kPlateWidthRange);
    const PARI::CVariant* scaleValue = plateValue(scale);
    const PARI::CVariant* plateRanges = plateValue(plate);
    // Without all three values there is nothing to compare, so no alert; of the machine range only
    // the bounds are used further down.
    if (plateValue(range) == nullptr || scaleValue == nullptr || plateRanges == nullptr) return false;

    double needed = scaleValue->asFloat();
    const PARI::CVariant* scaleDefault = scale->getValue(PARI::CParameter::DEFAULT, false);
    // The larger of the current and the default scale counts: 0.5 with a default of 0.8 gives 0.8.
    if (scaleDefault != nullptr && !scaleDefault->isNull() && scaleDefault->asFloat() > needed)
        needed = scaleDefault->asFloat();
    const PARI::CVariant* maximum = range->getMaxValue();
    if (maximum != nullptr && !maximum->isNull()) {
        const PARI::CVariant* minimum = range->getMinValue();
        const double low = minimum != nullptr && !minimum->isNull() ? minimum->asFloat() : 0.0;
        // Turns the scale into a width: bounds of -4.5 and 4.5 with scale 0.8 need 9 * 0.8 = 7.2.
        // A missing minimum counts as 0, and a missing maximum makes the whole range 9.
        needed = (maximum->asFloat() - low) * needed;
    } else {
        needed = 9 * needed;
    }
    if (!plateRanges->isDoubleVector()) return true;
    const std::vector<double>& pairs = plateRanges->getDoubleVector();
    // The vector holds low and high ends in turn, and one range wide enough ends the alert: for
    // 7.2, the pair -2.75, 2.75 (5.5) fails and -4.5, 4.5 (9) fits. Writing i + 1 < size() skips
    // an odd last entry and copes with an empty vector, which alerts.
    for (size_t i = 0; i + 1 < pairs.size(); i += 2)
        if (needed <= pairs[i + 1] - pairs[i]) return false;
    return true;
}

}  // namespace UICSew
