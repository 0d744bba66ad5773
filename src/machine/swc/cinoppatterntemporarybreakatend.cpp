#include "swc/cinoppatterntemporarybreakatend.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kPatternBreak = PARI::SEW_PATTERN_TEMPORARY_BREAK_AT_END,
    kBreakNotAllowed = PARI::SEW_PATTERN_TEMPORARY_BREAK_AT_END_NOT_ALLOWED,
};

}  // namespace

CInOpPatternTemporaryBreakAtEnd::CInOpPatternTemporaryBreakAtEnd(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPatternTemporaryBreakAtEnd::onParamChanged(const ConstParameterPtr&) { trigger(); }

void CInOpPatternTemporaryBreakAtEnd::trigger() {
    int32_t value = 1;
    if (USPI::IUniversalSewingProcessor* processor = usp()) {
        ParameterPtr forbidden = processor->getElementProperty(currentPatternIndex(), -1, -1, kBreakNotAllowed);
        if (hasValue(forbidden) && forbidden->getValue(PARI::CParameter::TEMP, true)->asBool()) value = 0;
    }
    writeRequested(ParameterPtr(new PARI::CParameter(kPatternBreak, new PARI::CVariant(value))));
}

}  // namespace SWC
