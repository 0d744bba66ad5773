/*
 * Handles four control links: the pattern offsets in X and Y and the balance offsets that depend
 * on them. Offset events are always passed on, while balance changes and entries are passed on
 * only if at least one pattern offset is not 0. The check for this also resets the balances, so
 * calling it has an effect even where its result is ignored.
 */
#include "swc/coutopchangepatternoffset.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : int32_t {
    kOffsetX = PARI::SEW_CHANGE_PATTERN_OFFSET_X,
    kOffsetY = PARI::SEW_CHANGE_PATTERN_OFFSET_Y,
    kBalanceX = PARI::SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
    kBalanceY = PARI::SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y,
};

}  // namespace

COutOpChangePatternOffset::COutOpChangePatternOffset(ISewingController* controller) : COutOperation(controller) {}

bool COutOpChangePatternOffset::checkPatternOffsetActive() {
    for (int32_t id : {kOffsetX, kOffsetY}) {
        ParameterPtr offset = controlInput(id);
        // One offset is enough: with X at 0 and Y at 5 the second pass returns true and both
        // balances stay untouched. An offset without a value counts as 0.
        if (hasValue(offset) && offset->getValue(PARI::CParameter::TEMP, true)->asLong() != 0) return true;
    }
    for (int32_t id : {kBalanceX, kBalanceY}) {
        // With both offsets at 0, each balance is set to 0 and then reported as left. The report
        // is made even when there is no processor to write to.
        USPI::IUniversalSewingProcessor* processor = usp();
        if (processor != nullptr) {
            processor->setControlLinkValue(
                ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(int32_t{0}))), nullptr,
                false, false, false, true);
        }
        COutOperation::onCLExitScope(id);
    }
    return false;
}

bool COutOpChangePatternOffset::isBalance(int32_t id) { return id == kBalanceX || id == kBalanceY; }

void COutOpChangePatternOffset::onCLChangeScope(int32_t id) {
    if (id == kOffsetX || id == kOffsetY) {
        // Called for the reset alone: an offset that has just returned to 0 may be the last one
        // active, and the balances must then go too. The offset itself is published either way.
        checkPatternOffsetActive();
    } else if (!isBalance(id) || !checkPatternOffsetActive()) {
        return;
    }
    refreshStitchSnapShot(currentPatternIndex());
    COutOperation::onCLChangeScope(id);
}

void COutOpChangePatternOffset::onCLChangeValue(int32_t id) {
    if (id == kOffsetX || id == kOffsetY) {
        checkPatternOffsetActive();
    } else if (!isBalance(id) || !checkPatternOffsetActive()) {
        // Ends here for a balance while no pattern offset is active, and for an id that is none of
        // the four.
        return;
    }
    refreshStitchSnapShot(currentPatternIndex());
    COutOperation::onCLChangeValue(id);
}

void COutOpChangePatternOffset::onCLEnterScope(int32_t id) {
    // Ids other than the balances go straight to the base class without a check. The snapshot is
    // refreshed in either case, here after the base class call.
    if (!isBalance(id) || checkPatternOffsetActive()) COutOperation::onCLEnterScope(id);
    refreshStitchSnapShot(currentPatternIndex());
}

void COutOpChangePatternOffset::onCLExitScope(int32_t id) {
    COutOperation::onCLExitScope(id);
    // A balance has no meaning without its offset, so it is reported as left on the same axis. The
    // other axis is not touched.
    if (id == kOffsetX) COutOperation::onCLExitScope(kBalanceX);
    if (id == kOffsetY) COutOperation::onCLExitScope(kBalanceY);
}

}  // namespace SWC
