#include "uhd/csteppercmdcalibrate.h"

#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "mmu/ceventpool.h"
#include "uhd/uhdevents.h"

namespace UHD {

namespace {
using Pool = MMU::CEventPool<32>;
// Built during static set-up, like every event pool.
[[maybe_unused]] const bool kCalibratePoolBuilt = (Pool::prepare<CStepperCmdCalibrate>(), true);
}  // namespace

CStepperCmdCalibrate::CStepperCmdCalibrate(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                                           const IOPI::CStepperRampStrategyPtr& strategy,
                                           int32_t positionAfterCalibration, int32_t calibrationSteps,
                                           int32_t& position, OMThread* thread)
    : IStepperCmd(trigger, executor),
      OMReactive(thread),
      strategy_(strategy),
      positionAfter_(positionAfterCalibration),
      steps_(calibrationSteps),
      position_(position),
      chart_(this, "CStepperCmdCalibrate") {
    TQX_CHECK(executor != nullptr && thread != nullptr);
    using C = CStepperCmdCalibrate;
    auto idleState = chart_.leaf("idle").tag(idle);
    auto finishingState = chart_.leaf("finishing").tag(finishing).timeout(kFinishMs).exact();
    chart_.on<evStepperCmdDone>(idleState).to(finishingState);
    chart_.onTimeout(finishingState).action(&C::finish).to(idleState);
    setRootState(chart_.getRoot());
    startBehavior();
}

CStepperCmdCalibrate::~CStepperCmdCalibrate() { setRootState(nullptr); }

void* CStepperCmdCalibrate::operator new(std::size_t size) { return Pool::allocate<CStepperCmdCalibrate>(size); }

void CStepperCmdCalibrate::operator delete(void* block, std::size_t size) {
    Pool::free<CStepperCmdCalibrate>(block, size);
}

bool CStepperCmdCalibrate::absorb(IStepperCmd* newer) {
    auto* calibrate = dynamic_cast<CStepperCmdCalibrate*>(newer);
    if (calibrate == nullptr || !sharesCompanions(*calibrate)) return false;
    strategy_ = calibrate->strategy_;
    positionAfter_ = calibrate->positionAfter_;
    steps_ = calibrate->steps_;
    setTag(calibrate->getTag());
    return true;
}

int32_t CStepperCmdCalibrate::calculateMotionTimeUs() {
    if (strategy_.isNull()) return 0;
    int32_t steps = std::abs(steps_);
    int32_t left = 0;
    strategy_->generate(steps, left, nullptr);
    return 10000 - left;
}

void CStepperCmdCalibrate::onExecuted() {
    auto* event = new evStepperCmdDone();
    if (!send(event)) event->release();
}

void CStepperCmdCalibrate::finish() {
    position_ = positionAfter_;
    IStepperCmd::onExecuted();
}

}  // namespace UHD
