#include "swc/cinoppatternrewind.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum : uint16_t {
    kRewindCombination = PARI::SEW_ELEMENT_COMBINATION_INDEX,
    kRewindPattern = PARI::SEW_ELEMENT_PATTERN_INDEX,
    kRewindSegment = PARI::SEW_ELEMENT_SEGMENT_INDEX,
    kRewindModeIsCombination = PARI::SEW_MODE_IS_COMBINATION,
};

}  // namespace

CInOpPatternRewind::CInOpPatternRewind(ISewingController* controller)
    : CInOperation(controller), itsStarter(controller->getItsCSwcCombinationStarter()) {}

void CInOpPatternRewind::trigger() {
    ParameterPtr mode = controlInput(kRewindModeIsCombination);
    if (hasValue(mode)) {
        const bool combination = mode->getValue(PARI::CParameter::TEMP, true)->asBool();
        onParamChanged(ConstParameterPtr(new PARI::CParameter(combination ? kRewindCombination : kRewindPattern)));
    } else if (!mode.isNull()) {
        onParamChanged(ConstParameterPtr(mode.get()));
    }
}

void CInOpPatternRewind::onParamChanged(const ConstParameterPtr& parameter) {
    if (parameter.isNull()) return;
    const int32_t id = parameter->getId();
    if (id == kRewindPattern) {
        if (itsStarter != nullptr) itsStarter->rewindByLevel(1);
        return;
    }
    const char* tail = id == kRewindCombination ? " )  rewind to CombinationStart not implemented"
                       : id == kRewindSegment   ? " )  rewind to SegmentStart not implemented"
                                                : " )  no defined rewind";
    if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
        *w << "CInOpPatternRewind::notifyChange( " << parameter->getName() << tail;
    }
}

}  // namespace SWC
