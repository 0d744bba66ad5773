/*
 * Passes a pattern offset on only while a multi-pattern move is active. The stitches are connected
 * first, and the offset is then written to the control link as a whole number.
 */
#include "swc/cinopchangepatternoffset.h"

#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

CInOpChangePatternOffset::CInOpChangePatternOffset(ISewingController* controller) : CInOperation(controller) {}

void CInOpChangePatternOffset::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (controller().isMultiPatternMoveActive()) applyChangePatternOffset(parameter);
}

void CInOpChangePatternOffset::applyChangePatternOffset(const ConstParameterPtr& parameter) {
    // Checked again because this method is public and virtual, so it can be reached without going
    // through onParamChanged.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const int32_t value = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "CInOpChangePatternOffset::applyChangePatternOffset()  " << parameter->getName() << " = " << value;
    }
    controller().connectStitches(copyOf(parameter));
    // A newly built parameter carrying only id and value is written, separate from the copy given
    // to connectStitches.
    writeControlLink(ParameterPtr(new PARI::CParameter(parameter->getId(), new PARI::CVariant(value))), true, true,
                     true);
}

}  // namespace SWC
