/*
 * Runs the foot in two modes held by one statechart, free positioning and pressure control.
 * Messages and stepper reports become events that are dispatched on the spot, so the code after a
 * dispatch already works in the new state. A timer tick refreshes the measurement, passes the wait
 * state or runs a control step, depending on the active state. The configuration should be read
 * before doInitialize, which starts the timer from timeMs_ and then the chart.
 */
#include "pfpng1/cpresserfootpressure.h"

#include <cmath>
#include <string>

#include "pari/cpublicparamsetpacker.h"
#include "pfpng1/cpfpstepperhandler.h"
#include "pfpng1/cpresserfootcontrolunit.h"
#include "pfpng1/cpresserfootmeasure.h"
#include "pfpng1/pfpng1events.h"
#include "pfpng1/pfpng1trace.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace PFPNG1 {

CPresserFootPressure::CPresserFootPressure(OMThread* thread, PCS::CPCSStrategyRegistry* registry)
    : OMReactive(thread), calibrationParameters_(std::make_unique<PARI::CPublicParamSetPacker>("SRC_CALIBRATION_PFP")) {
    using C = CPresserFootPressure;
    auto position = chart_.leaf("PositionPresserFoot").tag(PositionPresserFoot).entry(&C::updateMeasurement);
    // The tick that leaves wait runs no control step; controlPressure first runs on the tick after
    // it, 20 ms later at the default period.
    auto frame = chart_.orState("ControlPressureFrame");
    auto wait = chart_.leaf("wait", frame).tag(Wait);
    auto control = chart_.leaf("ControlPressure", frame).tag(ControlPressure);
    // Every period in PositionPresserFoot leaves and enters it again: the entry refreshes the measurement.
    chart_.on<evPFPToTimer>(position).to(position);
    chart_.on<evPFPToInPressureRange>(position).to(frame);
    // Declared on the frame, so it leaves both wait and ControlPressure.
    chart_.on<evPFPToOffPressureRange>(frame).to(position);
    chart_.on<evPFPToTimer>(wait).to(control);
    chart_.on<evPFPToTimer>(control).action(&C::controlPressure).to(control);
    setRootState(chart_.getRoot());
    // Found by name, so renaming a leaf needs the same change here. The stepper built below
    // reports to this object, and its callback reads positionState_.
    positionState_ = chart_.find("PositionPresserFoot");
    controlState_ = chart_.find("ControlPressure");

    controlUnit_ = std::make_unique<CPresserFootControlUnit>(registry);
    measure_ = std::make_unique<CPresserFootMeasure>(thread);
    stepper_ = std::make_unique<CPFPStepperHandler>(thread, this);
}

CPresserFootPressure::~CPresserFootPressure() {
    // The stepper reports to this object while its commands end.
    stepper_.reset();
    measure_.reset();
    // An event still queued for this object would otherwise be delivered after its destruction.
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
}

void CPresserFootPressure::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeMs", timeMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "PressureRangeBegin", pressureRangeBegin_);
    SERI::addAttribute(context, "PressureRangeEnd", pressureRangeEnd_);
}

bool CPresserFootPressure::doReadConfiguration(PLAI::IPersistenceMGR* persistence) {
    const bool packer = calibrationParameters_->load();
    // Cleared first, so a stored object without TimeMs, or a failed load, ends at 0 and gets the
    // default instead of keeping the period of an earlier read.
    timeMs_ = 0;
    const bool own = persistence != nullptr && persistence->loadObject(*this);
    if (timeMs_ < 1) {
        trace(TCSI::TL_ERROR, "PFPNG1_CPresserFootPressure: TimeMs " + std::to_string(timeMs_) + " read as " +
                                  std::to_string(kDefaultTimeMs) + " ms");
        timeMs_ = kDefaultTimeMs;
    }
    // Each result goes into its own variable before they are combined: chaining the calls with &&
    // would skip the remaining parts after the first failure.
    const bool stepper = stepper_->readConfiguration(persistence);
    const bool measure = measure_->readConfiguration(persistence);
    const bool unit = controlUnit_->readConfiguration(persistence);
    return packer && own && stepper && measure && unit;
}

void CPresserFootPressure::doInitialize(SYMI::CConfirmationTokenPtr token) {
    controlUnit_->doInitialize(token);
    stepper_->doInitialize(token);
    measure_->doInitialize(token);
    // Covers a start without a configuration read, where timeMs_ is still 0; a negative value
    // would turn into a huge period in the unsigned cast.
    startPeriodic(static_cast<uint32_t>(timeMs_ < 1 ? kDefaultTimeMs : timeMs_));
    startBehavior();
    token.release();
}

void CPresserFootPressure::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    stepper_->doCalibrate(token);
    measure_->doCalibrate(token);
    token.release();
}

void CPresserFootPressure::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    stop();
    token.release();
}

void CPresserFootPressure::onMsgPFPControlUnit(const PFPI::CMsgPFPControlUnit& message) {
    if (message.getActive()) {
        dispatchNow<evPFPToInPressureRange>();
    } else {
        dispatchNow<evPFPToOffPressureRange>();
    }
}

void CPresserFootPressure::onMsgPFPStepperCalibrate(const PFPI::CMsgPFPStepperCalibrate& message) {
    stepper_->calibrate(message.getImmediate());
}

// Outside ControlPressure, also in wait, the move is simply made. Under control with the unit
// switched on, a target in the range moves nothing and is only published as the position. With the
// default range of -896 to 0, a target of -500 keeps the control running, while 100 ends it and
// moves the foot.
template <class Move>
void CPresserFootPressure::handleMove(int32_t targetSteps, Move move) {
    if (!controlState_->isActive()) {
        move();
        return;
    }
    if (PFPI::CMsgPFPControlUnit::getLastActive() && isInPressureRange(targetSteps)) {
        // The control unit answers this request: the foot stays under pressure control.
        publish(targetSteps, std::nullopt);
        return;
    }
    // Control has to end before the move starts: onStepperStateChanged passes reports on only in
    // PositionPresserFoot, so the other order could lose the first one.
    dispatchNow<evPFPToOffPressureRange>();
    move();
}

void CPresserFootPressure::onMsgPFPStepperMoveToPosition(const PFPI::CMsgPFPStepperMoveToPosition& message) {
    const int32_t target = message.getPositionSteps();
    handleMove(target, [&] { stepper_->moveToPosition(target); });
}

void CPresserFootPressure::onMsgPFPStepperMoveToPositionMm(const PFPI::CMsgPFPStepperMoveToPositionMm& message) {
    const double target = message.getPositionMm();
    if (!std::isfinite(target)) {
        trace(TCSI::TL_WARNING, "CMsgPFPStepperMoveToPositionMm: PositionMm is not a finite number, ignored");
        return;
    }
    // The range test uses the converted steps, but the stepper gets the millimetres as requested.
    handleMove(stepper_->mmToSteps(target), [&] { stepper_->moveToPositionMm(target); });
}

void CPresserFootPressure::onMsgTimer(const MSGI::CMsgTimer&) { dispatchNow<evPFPToTimer>(); }

// Reports outside PositionPresserFoot, such as those of the control's own moves, are dropped here.
// A foot that has come to rest in the range with the unit switched on starts the control, and the
// report is still published afterwards.
void CPresserFootPressure::onStepperStateChanged(std::optional<int32_t> position, std::optional<int32_t> next) {
    if (!positionState_->isActive()) return;
    if (position && !next && PFPI::CMsgPFPControlUnit::getLastActive() && isInPressureRange(*position))
        dispatchNow<evPFPToInPressureRange>();
    publish(position, next);
}

void CPresserFootPressure::publish(std::optional<int32_t> position, std::optional<int32_t> next) {
    CMsgPFPStepperStateChangedSender::send(position, next, stepper_->getRangeMin(), stepper_->getRangeMax());
}

void CPresserFootPressure::updateMeasurement() {
    double mm = 0.0;
    // The result is false while a move runs; mm then has no settled value, and the record is told
    // so by the last argument.
    const bool settled = stepper_->getPositionMm(mm);
    measure_->fillMeasurement(measurement_, mm, !settled);
}

// The measurement is refreshed first because the control unit computes from it. No target, an
// unchanged target or one outside the range leaves the stepper alone until the next tick; a target
// is not clamped, so with the default range one at -897 steps is dropped.
void CPresserFootPressure::controlPressure() {
    updateMeasurement();
    const float current = measurement_.position;
    float target = 0.0f;
    if (!controlUnit_->computeTargetPosition(measurement_, target)) return;
    if (target == current) return;
    if (isInPressureRange(stepper_->mmToSteps(target))) stepper_->moveToPositionMm(target);
}

}  // namespace PFPNG1
