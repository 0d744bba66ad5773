#include "pfe/cstepperoutputpoint.h"

#include <cmath>
#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iinterruptcb.h"
#include "pfe/pfetrace.h"

namespace PFE {

namespace {

constexpr int32_t kQuarterStepsPerCycle = 16;

bool endConditionNeedsSensor(int32_t endCondition) { return endCondition >= 1 && endCondition <= 3; }

}  // namespace

// --- the ramp listener ---

CStepperOutputPoint::CStepperRampStrategyListener::CStepperRampStrategyListener(CStepperOutputPoint* point)
    : point_(point), singleStep_(std::make_unique<IOPI::CStepperRampSingleStep>()) {}

void CStepperOutputPoint::CStepperRampStrategyListener::prepare(const IOPI::CStepperRampStrategyPtr& strategy,
                                                                int32_t steps, int32_t maxTimeUs) {
    strategy_ = strategy;
    forward_ = steps > 0;
    steps_ = steps == INT32_MIN ? INT32_MAX : std::abs(steps);
    timeBudgetUs_ = maxTimeUs;
}

void CStepperOutputPoint::CStepperRampStrategyListener::resetRun(bool moving) {
    resetDepth();
    pendingPhase_ = -1;
    divisor_ = 0;
    repeat_ = 0;
    tableLoaded_ = false;
    tableSelected_ = false;
    failed_ = false;
    moving_ = moving;
}

void CStepperOutputPoint::CStepperRampStrategyListener::endCommandBlock() {
    repeat_ = 0;
    pendingPhase_ = -1;
}

void CStepperOutputPoint::CStepperRampStrategyListener::invertDirection() {
    if (!failed_) pfeTrace(TCSI::TL_ERROR, "the emulated stepper cannot play a ramp that reverses");
    failed_ = true;
}

void CStepperOutputPoint::CStepperRampStrategyListener::addStepTimeUs(uint16_t) {
    if (!moving_ || failed_) return;
    if (pendingPhase_ >= 0) {
        point_->phase_ = pendingPhase_;
        pendingPhase_ = -1;
        return;
    }
    const int32_t quarter = quarterStepsOf(divisor_);
    if (quarter == 0) {
        if (repeat_ > 0) {
            pfeTrace(TCSI::TL_ERROR, "the emulated stepper has no step divisor of " + std::to_string(divisor_));
            failed_ = true;
        }
        return;
    }
    const int32_t delta = forward_ ? quarter : -quarter;
    for (int32_t r = 0; r < repeat_; ++r) {
        point_->phase_ =
            ((point_->phase_ + delta) % kQuarterStepsPerCycle + kQuarterStepsPerCycle) % kQuarterStepsPerCycle;
        point_->move(delta);
    }
}

bool CStepperOutputPoint::CStepperRampStrategyListener::executeImmediately(IOPI::IInterruptCB* done) {
    if (strategy_.isNull()) return false;
    resetRun(true);
    int32_t timeUs = timeBudgetUs_;
    strategy_->generate(steps_, timeUs, this);
    const bool result = steps_ == 0 && tableLoaded_ && tableSelected_ && !failed_;
    if (result && done != nullptr) done->onInterrupt();
    return result;
}

bool CStepperOutputPoint::CStepperRampStrategyListener::executeStepwise(int32_t endCondition,
                                                                        IOPI::IDigitalInput* sensor,
                                                                        IOPI::IStepper::IStepperMotionDoneCB* done) {
    if (strategy_.isNull()) return false;
    if (endConditionNeedsSensor(endCondition) && sensor == nullptr) {
        pfeTrace(TCSI::TL_ERROR, "a stepper motion with an end condition needs a sensor");
        return false;
    }
    if (!singleStep_->prepare(strategy_, forward_ ? steps_ : -steps_, timeBudgetUs_)) return false;
    // Once more, only for the settings (the step divisor above all).
    resetRun(false);
    int32_t steps = steps_;
    int32_t timeUs = timeBudgetUs_;
    strategy_->generate(steps, timeUs, this);
    if (failed_ || quarterStepsOf(divisor_) == 0) {
        if (!failed_)
            pfeTrace(TCSI::TL_ERROR, "the emulated stepper has no step divisor of " + std::to_string(divisor_));
        return false;
    }
    const int32_t quarter = quarterStepsOf(divisor_);
    uint32_t previous = 0;
    if (sensor != nullptr) sensor->getValue(previous);
    int32_t remembered = point_->phase_;
    int32_t after = 0;
    bool triggered = false;
    int32_t value = 0;
    int16_t timeUs16 = 0;
    while (singleStep_->nextStep(point_->phase_, value, timeUs16)) {
        if (triggered) after += forward_ ? -1 : 1;
        if (point_->phase_ != remembered) {
            remembered = point_->phase_;
            point_->move(forward_ ? quarter : -quarter);
        }
        if (triggered) continue;
        uint32_t current = 0;
        if (sensor != nullptr) sensor->getValue(current);
        const bool fired = fires(endCondition, previous, current);
        previous = current;
        if (fired) {
            singleStep_->stopEarly();
            triggered = true;
        }
    }
    steps_ = after;
    if (done != nullptr) done->onMotionDone(1, after);
    return true;
}

// --- the point ---

CStepperOutputPoint::CStepperOutputPoint()
    : identity_(std::make_unique<CNumericIOPoint>()),
      listener_(std::make_unique<CStepperRampStrategyListener>(this)),
      adapter_(std::make_unique<CMultiStepAdapterFPGA>()) {}

CStepperOutputPoint::~CStepperOutputPoint() = default;

void CStepperOutputPoint::bindInputs() {
    identity_->readAttributes(*this);
    synchOffset_ = static_cast<int32_t>(readUnsigned("SynchStep"));
    reduction_ = readFloat("Reduction");
    CInputExpression::bindInputs();
    lowerLimit_ = readFloat("MinValue");
    upperLimit_ = readFloat("MaxValue");
}

void CStepperOutputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IStepper*>(this));
    CExpression::activate();
}

int32_t CStepperOutputPoint::quarterStepsOf(int32_t divisor) {
    switch (divisor) {
        case 1:
            return 4;
        case 2:
            return 2;
        case 4:
            return 1;
        default:
            return 0;
    }
}

bool CStepperOutputPoint::fires(int32_t endCondition, uint32_t previous, uint32_t current) {
    const bool rising = previous == 0 && current != 0;
    const bool falling = previous != 0 && current == 0;
    switch (endCondition) {
        case 1:
            return rising;
        case 2:
            return falling;
        case 3:
            return rising || falling;
        default:
            return false;
    }
}

void CStepperOutputPoint::move(int32_t deltaQuarterSteps) {
    double position = getHeldValue() + deltaQuarterSteps / (reduction_ * kQuarterStepsPerCycle);
    if (position > upperLimit_) position = upperLimit_;
    if (position < lowerLimit_) position = lowerLimit_;
    changeValue(position);
}

bool CStepperOutputPoint::doPrepareMotion(int32_t steps, int32_t maxTimeUs) {
    if (strategy_.isNull()) return false;
    listener_->prepare(strategy_, steps, maxTimeUs);
    return true;
}

bool CStepperOutputPoint::doExecuteMotion(IOPI::IInterruptCB* done) { return listener_->executeImmediately(done); }

bool CStepperOutputPoint::doExecuteMotion(int32_t endCondition, IOPI::IDigitalInput* sensor,
                                          IStepperMotionDoneCB* done) {
    return listener_->executeStepwise(endCondition, sensor, done);
}

void CStepperOutputPoint::setRampStrategy(const MMU::CRcPtr<IOPI::IStepperRampStrategy>& strategy) {
    strategy_ = strategy;
}

void CStepperOutputPoint::setEndCondition(int32_t endCondition, IOPI::IDigitalInput* sensor) {
    endCondition_ = endCondition;
    sensor_ = sensor;
    if (sensor_ != nullptr) {
        sensor_->initialize();
        sensor_->start();
        sensor_->getValue(previousSensorValue_);
    }
    running_ = true;
}

// --- quarter steps ---

void CStepperOutputPoint::snap() {
    const double scale = reduction_ * kQuarterStepsPerCycle;
    const auto q = static_cast<int64_t>(std::floor(getHeldValue() * scale + 0.5));
    const int64_t p = ((q + synchOffset_) % kQuarterStepsPerCycle + kQuarterStepsPerCycle) % kQuarterStepsPerCycle;
    int64_t d = phase_ - p;
    if (d > 8) d -= 16;
    if (d < -8) d += 16;
    auto at = [&](int64_t offset) { return static_cast<double>(q + offset) / kQuarterStepsPerCycle / reduction_; };
    double x = at(d);
    if (x > upperLimit_) {
        d += d > 0 ? -16 : 16;
        x = at(d);
        TQX_CHECK(x >= lowerLimit_);
    } else if (x < lowerLimit_) {
        d += d > 0 ? -16 : 16;
        x = at(d);
        TQX_CHECK(x <= upperLimit_);
    }
    changeValue(x);
}

void CStepperOutputPoint::quarterStep(bool forward, int32_t type) {
    const int32_t delta = type == 0 ? 4 : type == 1 ? 2 : 1;
    phase_ = (phase_ + (forward ? delta : -delta)) & 15;
    snap();
}

bool CStepperOutputPoint::executeMultiStep(IOPI::IInterruptCB* done, const IOPI::CMultiStepEntry*, uint32_t entryCount,
                                           int32_t stepType, int32_t, bool forward, uint32_t repetitions, bool setPhase,
                                           int32_t phase, int32_t, int32_t) {
    if (setPhase) {
        phase_ = phase & 15;
        snap();
    }
    for (uint32_t r = 0; r < repetitions; ++r) {
        for (uint32_t i = 0; i < entryCount; ++i) quarterStep(forward, stepType);
    }
    if (done != nullptr) done->onInterrupt();
    return true;
}

bool CStepperOutputPoint::executeMultiStepWithCB(const IOPI::CMultiStepEntry* entries, uint32_t entryCount,
                                                 int32_t stepType, bool forward, uint32_t repetitions, bool setPhase,
                                                 int32_t phase) {
    return executeMultiStep(quarterStepCB_, entries, entryCount, stepType, 0, forward, repetitions, setPhase, phase, 0,
                            0);
}

PARI::CNullableValue<uint32_t> CStepperOutputPoint::prepareQuarterStepMotion(int32_t quarterSteps, int32_t mode,
                                                                             bool forward, int32_t extraQuarterSteps) {
    quarterStepsToGo_ = quarterSteps;
    motionMode_ = mode;
    quarterForward_ = forward;
    extraQuarterSteps_ = extraQuarterSteps;
    return PARI::CNullableValue<uint32_t>(static_cast<uint32_t>(quarterSteps) * 16u);
}

bool CStepperOutputPoint::checkRunning() {
    uint32_t current = 0;
    if (sensor_ != nullptr) {
        sensor_->getValue(current);
    } else if (endConditionNeedsSensor(endCondition_)) {
        // Refused rather than fatal: the motion ends here.
        running_ = false;
        return running_;
    }
    if (fires(endCondition_, previousSensorValue_, current)) running_ = false;
    previousSensorValue_ = current;
    return running_;
}

void CStepperOutputPoint::executeQuarterStepMotion() {
    while (quarterStepsToGo_ > 0 && checkRunning()) {
        if ((phase_ & 1) != 0 || quarterStepsToGo_ == 1 || motionMode_ == 2) {
            quarterStep(quarterForward_, 2);
            quarterStepsToGo_ -= 1;
        } else {
            quarterStep(quarterForward_, 1);
            quarterStepsToGo_ -= 2;
        }
    }
    for (int32_t i = 0; i < extraQuarterSteps_ && running_; ++i) quarterStep(quarterForward_, 2);
    for (int32_t i = 0; i < extraQuarterSteps_ && running_; ++i) quarterStep(!quarterForward_, 2);
    if (quarterStepCB_ != nullptr) quarterStepCB_->onInterrupt();
}

// --- motion times ---

void CStepperOutputPoint::setMotionProfile(const CMotionProfile& profile) {
    TQX_CHECK(profile.accelerationNs.size() < 100 && profile.decelerationNs.size() < 100);
    CMotionRecord record;
    for (uint32_t ns : profile.accelerationNs) {
        record.accelerationTicks.push_back(static_cast<uint16_t>(ns / tickLengthNs_));
        record.accelerationUs += ns / 1000;
    }
    for (uint32_t ns : profile.decelerationNs) {
        record.decelerationTicks.push_back(static_cast<uint16_t>(ns / tickLengthNs_));
        record.decelerationUs += ns / 1000;
    }
    record.constantUs = profile.constantNs / 1000;
    record.constantTicks = static_cast<uint16_t>(profile.constantNs / tickLengthNs_);
    record.steps = static_cast<uint32_t>(profile.accelerationNs.size() + profile.decelerationNs.size() + 1);
    if (!profile.accelerationNs.empty()) {
        records_.push_back(record);
    } else {
        defaultRecord_ = record;
        hasDefaultRecord_ = true;
        stepTicks_ = record.constantTicks;
        halfStepTicks_ = static_cast<uint16_t>(stepTicks_ / 2);
        stepTimeUs_ = static_cast<uint32_t>(stepTicks_ * tickLengthNs_ / 1000);
        halfStepTimeUs_ = stepTimeUs_ / 2;
    }
    // Ramp up and down, then the constant step time for each further step; never decreasing.
    if (cumulativeUs_.empty()) cumulativeUs_.push_back(0);
    const uint32_t ramps = static_cast<uint32_t>(record.accelerationTicks.size() + record.decelerationTicks.size());
    for (uint32_t n = static_cast<uint32_t>(cumulativeUs_.size()); n <= record.steps; ++n) {
        uint32_t t = n <= ramps && ramps > 0
                         ? (record.accelerationUs + record.decelerationUs) * n / ramps
                         : record.accelerationUs + record.decelerationUs + (n - ramps) * record.constantUs;
        cumulativeUs_.push_back(std::max(t, cumulativeUs_.back()));
    }
}

PARI::CNullableValue<uint32_t> CStepperOutputPoint::getMotionTime(int32_t quarterSteps, int32_t mode, int32_t,
                                                                  int32_t extraQuarterSteps) {
    TQX_CHECK(mode == 1);
    const int64_t n = quarterSteps / 2;
    int64_t t = 0;
    if (n >= 0 && n < static_cast<int64_t>(cumulativeUs_.size())) {
        t = cumulativeUs_[static_cast<size_t>(n)];
    } else {
        TQX_CHECK(!records_.empty() || hasDefaultRecord_);
        const CMotionRecord& last = records_.empty() ? defaultRecord_ : records_.back();
        const int64_t lastIndex = cumulativeUs_.empty() ? 0 : static_cast<int64_t>(cumulativeUs_.size()) - 1;
        t = (cumulativeUs_.empty() ? 0 : cumulativeUs_.back()) + (n - lastIndex) * last.constantUs;
    }
    t += static_cast<int64_t>(halfStepTimeUs_) * extraQuarterSteps + halfStepTimeUs_ * 2;
    auto writer = pfeTrace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "getMotionTime: aQuarterSteps=" << quarterSteps << " aQuarterStepsOver=" << extraQuarterSteps
           << " calculatedTime=" << static_cast<int32_t>(t);
    }
    return PARI::CNullableValue<uint32_t>(static_cast<uint32_t>(t));
}

}  // namespace PFE
