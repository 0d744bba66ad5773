/*
 * Restarts the combination at a requested segment. The request carries only the segment, so the
 * pattern index is read from the state output.
 */
#include "swc/cinopselectsegment.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kSelectPatternIndex = PARI::SEW_ELEMENT_PATTERN_INDEX;

}  // namespace

CInOpSelectSegment::CInOpSelectSegment(ISewingController* controller)
    : CInOperation(controller), itsStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpSelectSegment::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    ParameterPtr pattern = stateOutput(kSelectPatternIndex);
    // Without a pattern parameter or a starter the request is dropped.
    if (pattern.isNull() || itsStarter == nullptr) return;
    const PARI::CVariant* index = pattern->getValue(PARI::CParameter::TEMP, true);
    // A pattern parameter without an index gives -1. With pattern index 2 and requested segment 3
    // the call is rewind(2, 3, -1, false).
    itsStarter->rewind(index == nullptr || index->isNull() ? -1 : index->asLong(),
                       parameter->getValue(PARI::CParameter::TEMP, true)->asLong(), -1, false);
}

}  // namespace SWC
