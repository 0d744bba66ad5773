#include "swc/cinoppresserfootpositionobserver.h"

#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr int32_t kPositionSewing = 5;  // the foot's sewing position

}  // namespace

CInOpPresserFootPositionObserver::CInOpPresserFootPositionObserver(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPresserFootPositionObserver::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() != nullptr) notifyPresserFootPositionChanged(parameter);
}

void CInOpPresserFootPositionObserver::notifyPresserFootPositionChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    if (parameter->getValue(PARI::CParameter::TEMP, true)->asLong() != kPositionSewing) return;
    trace(TCSI::TL_INFO,
          "CInOpPresserFootPositionObserver::notifyPresserFootPositionChanged(...)  ====>  "
          "TQX_PRESSER_FOOT_LOGICAL_NOMINAL_POSITION  wird hier hardcodiert auf den Wert = 5  getestet....wir "
          "haben keinen enum!!!");
    controller().notifyRegularSupplierReady();
}

}  // namespace SWC
