/*
 * Turns the pattern's state output into a change request for the feed dog, with the meaning
 * inverted: a pattern that needs it inactive asks for up = false. Each handler calls the base
 * class first and sends its request afterwards.
 */
#include "swc/coutoppatternneedsfeeddoginactive.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : uint16_t {
    kFeedDogIsUp = PARI::TQX_FEED_DOG_IS_UP,
    kNeedsFeedDogInactive = PARI::SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE,
};

}  // namespace

COutOpPatternNeedsFeedDogInactive::COutOpPatternNeedsFeedDogInactive(ISewingController* controller)
    : COutOperation(controller) {}

void COutOpPatternNeedsFeedDogInactive::requestFeedDogUp(bool up) {
    controller().sendChangeParameter(ParameterPtr(new PARI::CParameter(kFeedDogIsUp, new PARI::CVariant(up))));
}

void COutOpPatternNeedsFeedDogInactive::requestFeedDogState() {
    ParameterPtr needsInactive = stateOutput(kNeedsFeedDogInactive);
    // An output without a value leads to no request at all.
    if (hasValue(needsInactive)) requestFeedDogUp(!needsInactive->getValue(PARI::CParameter::TEMP, true)->asBool());
}

void COutOpPatternNeedsFeedDogInactive::onSOChangeScope(int32_t id) {
    COutOperation::onSOChangeScope(id);
    requestFeedDogState();
}

void COutOpPatternNeedsFeedDogInactive::onSOChangeValue(int32_t id) {
    COutOperation::onSOChangeValue(id);
    requestFeedDogState();
}

void COutOpPatternNeedsFeedDogInactive::onSOEnterScope(int32_t id) {
    COutOperation::onSOEnterScope(id);
    requestFeedDogState();
}

void COutOpPatternNeedsFeedDogInactive::onSOExitScope(int32_t id) {
    COutOperation::onSOExitScope(id);
    // Leaving the scope asks for up without reading the output, whatever the pattern needed
    // before.
    requestFeedDogUp(true);
}

}  // namespace SWC
