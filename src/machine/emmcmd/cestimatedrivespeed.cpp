#include "emmcmd/cestimatedrivespeed.h"

#include "emmcmd/cebyparametervalue.h"
#include "ossi/iosservicemgr.h"
#include "umsi/iwindowdata.h"

namespace EMMCmd {

namespace {
using EstimateWindowReceiver = UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver;
}  // namespace

CEstimateDriveSpeed::CEstimateDriveSpeed() { EstimateWindowReceiver::detachFromChannel(); }

CEstimateDriveSpeed::~CEstimateDriveSpeed() { deactivate(); }

int32_t CEstimateDriveSpeed::getEstimatedRpm() {
    const int32_t minimum = CEbyParameterValue::getMinSpeed();
    const int32_t maximum = CEbyParameterValue::getMaxSpeed();
    const int32_t t = windowTimeUs_;
    if (!active_ || t <= 0) return minimum;
    if (maximum > 0 && 60000000 / maximum >= t) return maximum;
    if (minimum > 0 && t >= 60000000 / minimum) return minimum;
    const int16_t steps = UMSI::IWindowData::getSize(windowName_);
    if (steps <= 1) return minimum;
    return static_cast<int32_t>((steps - 1) * 2.5 * 500000.0 / (3.0 * t));
}

void CEstimateDriveSpeed::activate() {
    if (active_) return;
    EstimateWindowReceiver::attachToChannel(&UMSI::CMsgUMSPositionWindowReached::channel());
    registerWindow(windowName_, 0);
    active_ = true;
}

void CEstimateDriveSpeed::deactivate() {
    if (!active_) return;
    unregisterWindow(windowName_);
    EstimateWindowReceiver::detachFromChannel();
    active_ = false;
}

void CEstimateDriveSpeed::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    if (message.getWindowName() != windowName_) return;
    int64_t now = 0;
    OSSI::getTimeStamp(now);
    if (message.isInWindow()) {
        windowEntryTime_ = now;
    } else {
        windowTimeUs_ = static_cast<int32_t>(OSSI::getElapsedTime(windowEntryTime_, now));
    }
}

void CEstimateDriveSpeed::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged&) {
    int32_t runMode = 0;
    int32_t subMode = 0;
    MACI::CMsgMACSystemModeChanged::getCurrentSystemMode(runMode, subMode);
    const bool embroidering = runMode == 1 || (runMode == 2 && (subMode == 131 || subMode == 132));
    if (embroidering) {
        activate();
    } else {
        deactivate();
    }
}

}  // namespace EMMCmd
