/*
 * Takes the speed parameter from the control input, derives a limit from it and hands that to the
 * controller, then publishes the parameter. The last limit handed on is remembered, so repeated
 * events with the same limit cause no further call. When the scope is exited and no control input
 * remains, or when the configuration ignores restrictions, the restriction is revoked and the
 * memory cleared.
 */
#include "swc/coutopsewingspeed.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcconfiguration.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr int32_t kSpeedId = PARI::SEW_MAX_SPEED;

}  // namespace

COutOpSewingSpeed::COutOpSewingSpeed(ISewingController* controller) : COutOperation(controller) {}

// Restrictions apply by default: without a configuration the answer is true.
bool COutOpSewingSpeed::isSpeedRestrictionWanted() {
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    return configuration == nullptr || !configuration->getIgnoreSpeedRestrictions();
}

void COutOpSewingSpeed::applyValue(ParameterPtr& parameter) {
    const PARI::CVariant* maximum = parameter.isNull() ? nullptr : parameter->getMaxValue();
    if (!hasValue(parameter) || maximum == nullptr || maximum->isNull()) {
        // Stored stitch data may lack a maximum: no limit is handed on then.
        if (auto writer = trace.writer(TCSI::TL_ERROR); BTI::ITypedWriter* w = writer.get()) {
            *w << "COutOpSewingSpeed::applyValue(): " << (parameter.isNull() ? "SEW_MAX_SPEED" : parameter->getName())
               << " of the pattern has no value or no maximum --> no speed restriction";
        }
        return;
    }
    int32_t limit = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
    // The maximum is read out now because the pointer belongs to the parameter that may be
    // replaced below.
    const int32_t maxLimit = maximum->asLong();
    if (controller().isMultiPatternMoveActive()) {
        // Both start at 3000, which stays in force when there is no processor to ask.
        int32_t first = 3000;
        int32_t second = 3000;
        if (USPI::IUniversalSewingProcessor* processor = usp()) processor->getDesignSize(first, second, false);
        limit = first;
        parameter = ParameterPtr(new PARI::CParameter(parameter->getId(), new PARI::CVariant(limit)));
    }
    if (!isSpeedRestrictionWanted()) {
        onScopeLeft();
        return;
    }
    // The smaller number wins: a value of 800 with a maximum of 600 gives 600. The maximum of the
    // original parameter also caps the limit of a multi-pattern move.
    if (maxLimit < limit) limit = maxLimit;
    if (limit == itsLastSpeedRestriction) return;
    itsLastSpeedRestriction = limit;
    controller().setSpeedRestriction(limit);
}

bool COutOpSewingSpeed::followSpeed() {
    ParameterPtr speed = controlInput(kSpeedId);
    if (speed.isNull()) return false;
    // Works on a clone because applyValue may exchange the parameter through its reference; what
    // is published is then the replacement. A parameter without a value is still published, but
    // sets no limit.
    ParameterPtr copy(speed->clone());
    if (hasValue(copy)) applyValue(copy);
    publish(copy);
    return true;
}

void COutOpSewingSpeed::onCLChangeRange(int32_t) { followSpeed(); }
void COutOpSewingSpeed::onCLChangeScope(int32_t) { followSpeed(); }
void COutOpSewingSpeed::onCLChangeValue(int32_t) { followSpeed(); }
void COutOpSewingSpeed::onCLEnterScope(int32_t) { followSpeed(); }

void COutOpSewingSpeed::onCLExitScope(int32_t id) {
    COutOperation::onCLExitScope(id);
    // Another speed input may still be present after the exit, in which case its limit is applied
    // instead of a revoke.
    if (!followSpeed()) onScopeLeft();
}

void COutOpSewingSpeed::onScopeLeft() {
    // Forgotten, so that the same limit is applied again after the revoke.
    itsLastSpeedRestriction = 0;
    controller().revokeSpeedRestriction();
}

}  // namespace SWC
