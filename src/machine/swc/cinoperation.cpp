/*
 * Supplies the default path for input operations: a read-only parameter is cloned, and the clone
 * is written to the control link. Relative changes are first turned into absolute ones against the
 * current control input and then take the same path. Triggers and machine start and stop do
 * nothing until a derived class overrides them. Two further helpers tie lateral changes and the
 * needle-bar correction to whether the machine is running.
 */
#include "swc/cinoperation.h"

#include <vector>

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr uint16_t kInOpAllowedNeedleBarRangeId = PARI::TQX_ALLOWED_NEEDLE_BAR_RANGE;

}  // namespace

CInOperation::CInOperation(ISewingController* controller) : CSwcInOutOperation(controller) {}

CInOperation::~CInOperation() = default;

// Null stays null, so callers must test the result before using it.
CInOperation::ParameterPtr CInOperation::copyOf(const ConstParameterPtr& parameter) {
    return parameter.isNull() ? ParameterPtr() : ParameterPtr(parameter->clone());
}

void CInOperation::writeRequested(const ParameterPtr& parameter) {
    // Both conditions are checked here, so derived operations can call this without checks of
    // their own.
    if (usp() == nullptr || parameter.isNull()) return;
    if (writeControlLink(parameter, true, true, false)) return;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "setControlLinkValue( " << parameter->getName() << " ) failed  ControlLink returns false";
    }
}

void CInOperation::onParamChanged(const ConstParameterPtr& parameter) { writeRequested(copyOf(parameter)); }

void CInOperation::onParamChangedRelative(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || parameter.isNull()) return;
    // A relative change needs a current value to add to; without a control input it is dropped
    // with a warning.
    ParameterPtr current = controlInput(parameter->getId());
    if (current.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "Parameter " << parameter->getName() << " not supported by ControlLink";
        }
        return;
    }
    TQX_CHECK(current->getId() == parameter->getId());
    // Slot order: the control input first, so the result keeps its limits.
    writeRequested(CSwcHelper::relative2Abslolut(current, copyOf(parameter), false));
}

void CInOperation::trigger() {}

void CInOperation::onMachineStarted() {}

void CInOperation::onMachineStopped() {}

// A stopped machine permits the change. A running one refuses it during a multi-pattern move and
// otherwise goes by the published needle-bar range.
bool CInOperation::isLateralChangeAllowed() {
    const bool running = controller().isMachineRunning();
    if (running && controller().isMultiPatternMoveActive()) return false;
    if (!running) return true;
    MMU::CRcPtrConst<PARI::CParameter> range =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kInOpAllowedNeedleBarRangeId);
    // No published range means no restriction.
    if (!PARI::parameterHasValue(range, PARI::CParameter::TEMP, true)) return true;
    // The reference points into the parameter, which the local pointer keeps alive until the
    // method returns.
    const std::vector<double>& values = range->getValue(PARI::CParameter::TEMP, true)->getDoubleVector();
    // One or two entries permit the change; an empty list or three and more entries refuse it.
    return !values.empty() && values.size() <= 2;
}

void CInOperation::clearNeedleBarRangeFittedIfStopped() {
    // While the machine runs the correction stays as it is.
    if (!controller().isMachineRunning()) controller().setNeedleBarRangeCorrectionActive(false);
}

}  // namespace SWC
