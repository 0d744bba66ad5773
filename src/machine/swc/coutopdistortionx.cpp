/*
 * Runs a shared preparation before passing control-link events to the base class. On a machine
 * without a fabric feed in X, the events are neither prepared nor passed on. Otherwise the
 * distortion is evaluated first, and then the stitch and the snapshot are updated.
 */
#include "swc/coutopdistortionx.h"

#include <cmath>

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kDistortionX = PARI::SEW_DISTORTION_X;

}  // namespace

COutOpDistortionX::COutOpDistortionX(ISewingController* controller) : COutOperation(controller) {}

bool COutOpDistortionX::prepareDistortionX(int32_t id) {
    if (!controller().hasFabricFeedX()) return false;
    // The distortion is read by its fixed id; the id of the event is used only for the stitch
    // update.
    ParameterPtr distortion = controlInput(kDistortionX);
    if (hasValue(distortion)) {
        // The sign does not matter: -0.2 passes the test just as 0.2 does, while 0.00005 counts as
        // no distortion and leaves both controller settings alone.
        if (std::fabs(distortion->getValue(PARI::CParameter::TEMP, true)->asDouble()) > 0.0001) {
            controller().setPatternHasSidewayMotion(false);
            controller().setNeedleBarClutchRequired(false);
        }
        // Also needed for a distortion near 0, since the recommendation may have to change when
        // the distortion is taken back.
        updatePresserFootRecommendation();
    }
    // Reached without a distortion value too, so leaving the scope also brings the stitch and the
    // snapshot up to date.
    updateCurrentStitch(id, false);
    refreshStitchSnapShot(currentPatternIndex());
    return true;
}

// The base class receives a scope change as a value change.
void COutOpDistortionX::onCLChangeScope(int32_t id) {
    if (prepareDistortionX(id)) COutOperation::onCLChangeValue(id);
}

void COutOpDistortionX::onCLChangeValue(int32_t id) {
    if (prepareDistortionX(id)) COutOperation::onCLChangeValue(id);
}

void COutOpDistortionX::onCLEnterScope(int32_t id) {
    if (prepareDistortionX(id)) COutOperation::onCLEnterScope(id);
}

void COutOpDistortionX::onCLExitScope(int32_t id) {
    if (prepareDistortionX(id)) COutOperation::onCLExitScope(id);
}

}  // namespace SWC
