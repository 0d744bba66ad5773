/*
 * Loads the measured step table and answers lookups from it only after a load has succeeded.
 */
#include "ffyom2/cffystepperadjustment.h"

#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace FFYOM2 {

void CFFYStepperAdjustment::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "FFYStepperAdjustmentTable", &table_);
}

bool CFFYStepperAdjustment::load(PLAI::IPersistenceMGR* persistence) {
    if (persistence == nullptr || !persistence->isClassKnown(kClassName)) return false;
    if (!persistence->loadObject(*this)) return false;
    // The table is prepared before loaded_ opens it to lookups; a failed load returns earlier and
    // leaves the flag as it was.
    table_.prepare();
    loaded_ = true;
    return true;
}

bool CFFYStepperAdjustment::stepsToMm(int32_t& steps, double& mm) {
    return loaded_ && table_.getPositionForStep(steps, mm);
}

}  // namespace FFYOM2
