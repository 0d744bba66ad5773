/*
 * Sends each control-link event through one shared step that updates the controller and the stitch
 * view and then forwards a clone of the angle link. The result of that step decides whether the
 * base class hears of the event; without a fabric feed in X it does not. Entering or changing the
 * scope also looks at the pattern type, which can turn the event into an exit.
 */
#include "swc/coutoporientationangle.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kPatternType = PARI::SEW_PATTERN_TYPE,
    kPatternTypeWithoutAngle = 44,
    kCombinationAngle = PARI::SEW_COMBINATION_ORIENTATION_ANGLE,
};

}  // namespace

COutOpOrientationAngle::COutOpOrientationAngle(ISewingController* controller) : COutOperation(controller) {}

bool COutOpOrientationAngle::followOrientation(int32_t id) {
    if (!controller().hasFabricFeedX()) return false;
    controller().setPatternHasSidewayMotion(false);
    controller().setNeedleBarClutchRequired(false);
    updatePresserFootRecommendation();
    // The combination's angle refreshes with index -1, any other id with the index of the current
    // pattern.
    refreshStitchView(id == kCombinationAngle ? -1 : currentPatternIndex(), id, false, false);
    controller().forceNotification();
    controller().setNeedleBarClutchRequired(false);
    forwardOrientation(id);
    return true;
}

void COutOpOrientationAngle::forwardOrientation(int32_t id) {
    ParameterPtr link = controlInput(id);
    // Without a link the thread tension below is not published either, but followOrientation still
    // answers true.
    if (link.isNull()) return;
    TQX_CHECK(link->getId() == id);
    controller().forwardParameterChange(ParameterPtr(link->clone()));
    controller().publishThreadTension(0.0);
}

bool COutOpOrientationAngle::isScopeLeftByType() {
    ParameterPtr type = stateOutput(kPatternType);
    // A type without a value answers false, so the event keeps its own base handler.
    return hasValue(type) && type->getValue(PARI::CParameter::TEMP, true)->asLong() == kPatternTypeWithoutAngle;
}

void COutOpOrientationAngle::onCLChangeScope(int32_t id) {
    if (!followOrientation(id)) return;
    if (isScopeLeftByType()) {
        COutOperation::onCLExitScope(id);
    } else {
        COutOperation::onCLChangeScope(id);
    }
}

void COutOpOrientationAngle::onCLChangeValue(int32_t id) {
    if (followOrientation(id)) COutOperation::onCLChangeValue(id);
}

void COutOpOrientationAngle::onCLEnterScope(int32_t id) {
    if (!followOrientation(id)) return;
    if (isScopeLeftByType()) {
        COutOperation::onCLExitScope(id);
    } else {
        COutOperation::onCLEnterScope(id);
    }
}

void COutOpOrientationAngle::onCLExitScope(int32_t id) {
    if (followOrientation(id)) COutOperation::onCLExitScope(id);
}

}  // namespace SWC
