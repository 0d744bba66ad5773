/*
 * The fill level and the motor are both observed, and either change reaches modelChanged, which
 * starts or stops the timer; each tick asks for a new fill level, whose announcement notifies this
 * object again.
 */
#include "uicsim/cuicsimbobbinwinder.h"

#include "uicsim/cuicsimmodelpfeitem.h"

namespace UICSim {

CUICSimBobbinWinder::CUICSimBobbinWinder()
    : fillLevel_(new CUICSimModelPFEItem("BobbinWinderFillLevel", 0)),
      motor_(new CUICSimModelPFEItem("BobbinWinderMotor", 0)) {
    fillLevel_->retain();
    fillLevel_->addObserver(this);
    motor_->retain();
    motor_->addObserver(this);
}

CUICSimBobbinWinder::~CUICSimBobbinWinder() {
    stop();
    fillLevel_->removeObserver(this);
    fillLevel_->release();
    motor_->removeObserver(this);
    motor_->release();
}

void CUICSimBobbinWinder::modelChanged() {
    if (fillLevel_->value() > 0 && motor_->value() > motor_->minimum()) {
        // That echo must not restart a period already running.
        if (!running_) {
            startPeriodic(kPeriodMs);
            running_ = true;
        }
        return;
    }
    stop();
    running_ = false;
}

void CUICSimBobbinWinder::onMsgTimer(const MSGI::CMsgTimer&) {
    float fill = fillLevel_->value() + kStep;
    // From 0.9 the sum 1.1 becomes 1.
    if (fill > 1) fill = 1;
    fillLevel_->setValue(fill);
}

}  // namespace UICSim
