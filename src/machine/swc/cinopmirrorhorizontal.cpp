#include "swc/cinopmirrorhorizontal.h"

#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr uint16_t kMirrorCombination = PARI::SEW_COMBINATION_MIRROR_HORIZONTAL;

}  // namespace

CInOpMirrorHorizontal::CInOpMirrorHorizontal(ISewingController* controller) : CInOperation(controller) {}

void CInOpMirrorHorizontal::onParamChanged(const ConstParameterPtr& parameter) {
    if (parameter.isNull()) return;
    clearNeedleBarRangeFittedIfStopped();
    CInOperation::onParamChanged(parameter);
    if (parameter->getId() != kMirrorCombination) return;
    restartAtCurrentPattern();
    if (USPI::IUniversalSewingProcessor* processor = usp()) processor->refreshCurrentPattern();
}

void CInOpMirrorHorizontal::restartAtCurrentPattern() {
    CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter();
    if (starter != nullptr) starter->rewind(currentPatternIndex(), -1, -1, false);
}

}  // namespace SWC
