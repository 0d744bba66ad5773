/*
 * Measures the foot height from a step counter whose zero is found by an over-lift input, and
 * gathers height, speed and machine angle into the record for the pressure control. The input's
 * interrupt only takes a snapshot and posts an event; the event handler sets the reference on the
 * first high level and checks later ones for lost steps. Until that reference exists no height is
 * reported as valid. The over-lift state, combined with the clearance window, also drives a
 * condition message. Configuration has to be read before initialisation, which passes the values
 * on to the position part.
 */
#include "pfpng1/cpresserfootmeasure.h"

#include "exmi/ctqx_hwerror.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "iopi/imachineposition.h"
#include "iopi/ispeedmeasuring.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfpng1/pfpng1events.h"
#include "pfpng1/pfpng1parameters.h"
#include "pfpng1/pfpng1trace.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"

namespace PFPNG1 {

namespace {

// Used to register and to unregister the window, so both calls must keep the same name.
constexpr const char* kClearanceWindow = "PFP_Clearance";
// Over-lift events in use beyond which further interrupts are dropped.
constexpr uint32_t kOverliftBackOff = 50;

// The published value of the id as a double; false without one.
bool publishedValue(uint16_t id, double& value) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    // Value and parameter may each be missing, for instance while the stepper moves and its
    // position is announced without a value. The output then stays untouched.
    if (parameter.isNull()) return false;
    const PARI::CVariant* v = parameter->getValue(PARI::CParameter::TEMP, true);
    if (v == nullptr || v->isNull()) return false;
    value = v->asDouble();
    return true;
}

// A known point of another kind than T fails; an unknown one is left out.
template <class T>
bool lookUp(IOPI::IIOPointMGR& points, const char* name, T*& point) {
    // An unknown point counts as success and leaves the pointer as it was, so users of the point
    // must test it for null.
    if (!points.existsIOPoint(name)) return true;
    point = T::fromIOPoint(points.getIOPoint(name));
    if (point == nullptr) return false;
    const bool initialized = point->initialize();
    // The point is started even when its initialisation failed; the stored result still makes the
    // whole call fail.
    return point->start() && initialized;
}

}  // namespace

// --- CPresserFootPosition ---

CPresserFootMeasure::CPresserFootPosition::CPresserFootPosition(double calibrationPosition, double factor,
                                                                double offset, SYMI::CConfirmationTokenPtr token,
                                                                OMThread* thread)
    : OMReactive(thread),
      zeroOffset_(calibrationPosition),
      factor_(factor),
      offset_(offset),
      positionObservable_("PresserfootPosition[mm]", trace.source(), 0.0f),
      rawObservable_("RawPresserfootPosition[inc]", trace.source(), 0) {
    // Stays true when there is no point manager at all: the object then works without inputs, and
    // the height comes from the stepper once a reference exists.
    bool ok = true;
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        overliftInput_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diPfpOverlift"));
        ok = overliftInput_ != nullptr;
        // The counter is optional, so its existence is asked first. The over-lift input is
        // required, and its absence fails the initialisation below.
        if (points->existsIOPoint("diPfpAbCounter"))
            counterInput_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint("diPfpAbCounter"));
        if (counterInput_ != nullptr) {
            counterInput_->initialize();
            counterInput_->start();
        }
        if (ok) {
            overliftInput_->initialize();
            // The callback is set before the start, so that an edge arriving right after the start
            // already finds its receiver.
            overliftInput_->setInterruptCB(this);
            overliftInput_->start();
        }
    }
    CMsgPARParameterChangedReceiver::subscribe(TQX_PFP_CALIBRATION_POSITION);
    registerWindow(kClearanceWindow, 0);
    if (!ok) {
        trace(TCSI::TL_ERROR, "PFPNG1_CPresserFootMeasure: no digital input diPfpOverlift");
        token->confirmFailed();
    }
    token.release();
}

CPresserFootMeasure::CPresserFootPosition::~CPresserFootPosition() {
    // The interrupt source is detached before the pending events are cancelled; in the other order
    // a late interrupt could post an event for an object that is going away.
    if (overliftInput_ != nullptr) overliftInput_->removeInterruptCB(this);
    unregisterWindow(kClearanceWindow);
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
}

int32_t CPresserFootMeasure::CPresserFootPosition::getCounterRange() {
    // The number of distinct counter values: a highest value of 255 gives 256, which is also
    // assumed without a counter.
    return counterInput_ != nullptr ? static_cast<int32_t>(counterInput_->getRangeMax()) + 1 : 256;
}

int32_t CPresserFootMeasure::CPresserFootPosition::wrapCounter(int32_t counter) {
    const int32_t range = getCounterRange();
    // Shifts the count so that the reference lies at half the range, which lets the counter
    // overflow without a jump in the result. With range 256 and the reference taken at 200 the
    // offset is -72: count 200 gives 128, and count 10, reached past the overflow, gives -62 and
    // so 194, which is 66 steps above the reference.
    const int32_t r = counterOffset_ + counter;
    if (r > range) return r - range;
    if (r >= 0) return r;
    return r + range;
}

bool CPresserFootMeasure::CPresserFootPosition::getRawPosition(int32_t& steps) {
    // The output is left untouched here, unlike after a failed read below, where it is still
    // written.
    if (counterInput_ == nullptr) return false;
    uint32_t value = 0;
    const bool ok = counterInput_->getValue(value);
    steps = static_cast<int32_t>(value);
    const int32_t wrapped = wrapCounter(steps);
    // Compares the plain count, before the shift, so a resting foot is not traced on each poll.
    if (steps != lastRaw_) {
        rawObservable_.setValue(steps);
        auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_IN);
        if (BTI::ITypedWriter* w = writer.get()) *w << "RawPosition: " << steps;
    }
    lastRaw_ = steps;
    // With a reference the result is the signed distance from it, for example 194 - 128 = 66;
    // before that it is the plain counter value.
    if (referenced_) steps = wrapped - getCounterRange() / 2;
    return ok;
}

void CPresserFootMeasure::CPresserFootPosition::announce(double mm) {
    positionObservable_.setValue(static_cast<float>(mm));
    // Published with the limits 0 to 20 mm, which is why the stepper fallback in getPositionMm()
    // raises negative heights to 0.
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(TQX_PRESSER_FOOT_POSITION, new PARI::CVariant(static_cast<float>(mm)),
                             new PARI::CVariant(0.0f), new PARI::CVariant(20.0f))));
}

bool CPresserFootMeasure::CPresserFootPosition::getPositionMm(double& mm) {
    int32_t steps = 0;
    if (referenced_) {
        if (getRawPosition(steps)) {
            // The factor is millimetres per counter step: a factor of 0.1 and a zero offset of
            // 10.5 turn -20 steps into 8.5 mm.
            mm = steps * factor_ + zeroOffset_;
        } else {
            // Without the counter the stepper's position stands in for the sensor.
            double previous = -1000.0;
            publishedValue(TQX_PRESSER_FOOT_POSITION, previous);
            double stepper = 0.0;
            // The stepper withdraws its value while it moves, so without a counter there is no
            // height during a move.
            if (!publishedValue(TQX_PRESSER_FOOT_STEPPER_POSITION, stepper)) return false;
            mm = stepper < 0.0 ? 0.0 : stepper;
            if (mm != previous) {
                auto writer = trace.writer(TCSI::TL_INFO);
                if (BTI::ITypedWriter* w = writer.get()) *w << "aPosition: " << mm;
                announce(mm);
            }
        }
    }
    if (steps != lastPublishedSteps_) {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "PositionSteps: " << steps << " aPosition: " << mm;
        announce(mm);
    }
    // Remembered so that polling with an unchanged step count does not publish the same height
    // again.
    lastPublishedSteps_ = steps;
    return referenced_;
}

void CPresserFootMeasure::CPresserFootPosition::onInterrupt() {
    uint32_t position = 0;
    // The counter is read first, as close to the edge as possible, because the foot may still be
    // moving. Both values travel in the event, so the handler works with the state at the
    // interrupt.
    if (counterInput_ != nullptr) counterInput_->getValue(position);
    uint32_t level = 0;
    overliftInput_->getValue(level);
    // A bouncing input could otherwise fill the event pool. With 50 events in use one more is
    // still posted; with 51 the interrupt is dropped.
    if (MMU::CEventPool<100>::pool<evPFPFootOverlift>().getUsedCount() > kOverliftBackOff) return;
    OMReactive::post(new evPFPFootOverlift(static_cast<int32_t>(position), level != 0));
}

int CPresserFootMeasure::CPresserFootPosition::takeEvent(IExfEvent* event) {
    // Other events belong to the base class and have to be passed on.
    if (!event->isTypeOf(evPFPFootOverlift_id)) return OMReactive::takeEvent(event);
    const auto* overlift = static_cast<evPFPFootOverlift*>(event);
    const int32_t p = overlift->position;
    const bool level = overlift->level;
    {
        auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_IN);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Overlift Event on Position " << p << " aIn: " << level;
    }
    const int32_t range = getCounterRange();
    // The first high level without a reference defines it. For p = 200 and range 256 the offset
    // becomes -72, so this same event is later wrapped to exactly 128 and passes the lost-step
    // check.
    if (!referenced_ && level) {
        counterOffset_ = range / 2 - p;
        referenced_ = true;
        upperBound_ = range / 2 + tolerance_;
        lowerBound_ = range / 2 - tolerance_;
    }
    // A low level only ends the over-lift; the lost-step check belongs to the rising edge.
    if (!level) {
        overlifted_ = false;
        updateClearanceCondition();
        return Consumed;
    }
    uint32_t now = 0;
    // The event may have waited in the queue, so the input is read again. A high event with a low
    // input by now is treated as a glitch and not checked for lost steps.
    overliftInput_->getValue(now);
    if (now == 0) {
        trace(TCSI::TL_WARNING, "Glitch on PresserfootOverlift LOW signal");
        overlifted_ = false;
        return Consumed;
    }
    // A second high without a low in between is ignored, so each lift is checked and announced
    // once.
    if (overlifted_) {
        trace(TCSI::TL_WARNING, "Glitch on PresserfootOverlift HIGH signal");
        return Consumed;
    }
    overlifted_ = true;
    updateClearanceCondition();
    const int32_t wrapped = wrapCounter(p);
    // The input should switch at the same count on every lift. With range 256 and a tolerance of
    // 3, results from 125 to 131 are accepted, while 140 is reported as a deviation of 12.
    if (lowerBound_ <= wrapped && wrapped <= upperBound_) return Consumed;
    {
        auto writer = trace.writer(TCSI::TL_ERROR);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Lost Steps! Deviation: " << wrapped - range / 2;
    }
    // Without an exception manager the trace above is the only report.
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance())
        exceptions->throwException(new EXMI::CTQX_HwError("PresserFootPosition lost steps", 1));
    return Consumed;
}

void CPresserFootMeasure::CPresserFootPosition::updateClearanceCondition() {
    // The condition is false only while the foot is over-lifted outside the clearance window. The
    // last state sent is remembered, so a message goes out only when the result changes, however
    // often this is called.
    if (overlifted_ && !inClearanceWindow_ && lastConditionState_ != 0) {
        CMsgCCVConditionItemStateChangedSender::send(kClearanceItem, false, false);
        lastConditionState_ = 0;
    } else if ((!overlifted_ || inClearanceWindow_) && lastConditionState_ != 1) {
        CMsgCCVConditionItemStateChangedSender::send(kClearanceItem, true, false);
        lastConditionState_ = 1;
    }
}

void CPresserFootMeasure::CPresserFootPosition::onMsgUMSPositionWindowReached(
    const UMSI::CMsgUMSPositionWindowReached& message) {
    // The message is not checked for a window name, which fits as long as this class registers
    // just one window.
    inClearanceWindow_ = message.isInWindow();
    updateClearanceCondition();
}

void CPresserFootMeasure::CPresserFootPosition::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter.isNull() && parameter->getId() == TQX_PFP_CALIBRATION_POSITION) {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && !value->isNull()) zeroOffset_ = value->asDouble();
    }
    zeroOffset_ = referencePosition_ + (referencePosition_ - zeroOffset_);
}

void CPresserFootMeasure::CPresserFootPosition::onMsgValue(const MSGI::CMsgValue& message) {
    if (message.getName() == "v_PFPCalibrationReset") {
        // Only a positive value resets. The old offset and bounds remain stored until the next
        // high over-lift level replaces them together with the reference.
        if (message.getValue() > 0.0) referenced_ = false;
    } else if (message.getName() == "v_PFPMeasureFactor") {
        // Replaces the configured factor for this object; the next height computed from the
        // counter uses it.
        factor_ = message.getValue();
    }
}

// --- CPresserFootMeasure ---

CPresserFootMeasure::CPresserFootMeasure(OMThread* thread) : thread_(thread) {}

CPresserFootMeasure::~CPresserFootMeasure() = default;

void CPresserFootMeasure::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CalibrationPosition", calibrationPosition_);
    SERI::addAttribute(context, "Factor", factor_);
    SERI::addAttribute(context, "Offset", offset_);
    SERI::addAttribute(context, "ExceptionRange", exceptionRange_);
}

bool CPresserFootMeasure::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    // Loading only fills the members. A position part that already exists keeps the values it was
    // built with.
    return persistence != nullptr && persistence->loadObject(*this);
}

void CPresserFootMeasure::doInitialize(SYMI::CConfirmationTokenPtr token) {
    bool ok = true;
    if (IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance()) {
        ok = lookUp(*points, "diActualSpeed", speed_);
        // The lookup stands on the left of the &&, so the second point is set up even when the
        // first one failed.
        ok = lookUp(*points, "IO_MachinePosition", machinePosition_) && ok;
    }
    if (!ok) {
        trace(TCSI::TL_ERROR, "PFPNG1_CPresserFootMeasure: diActualSpeed or IO_MachinePosition of another kind");
        token->confirmFailed();
    }
    // The configured values are handed over as they are now. The part gets the same token, so it
    // can report its own failure on it.
    position_ = std::make_unique<CPresserFootPosition>(calibrationPosition_, factor_, offset_, token, thread_);
    token.release();
}

// False before doInitialize() has created the position part, and as long as that part has no
// reference.
bool CPresserFootMeasure::getFootPositionMm(double& mm) { return position_ != nullptr && position_->getPositionMm(mm); }

bool CPresserFootMeasure::fillMeasurement(PCSI::CPCSFabricThicknessInput& record, double stepperMm,
                                          bool stepperMoving) {
    // Both stay 0 when their point is not configured, so the record can still be filled.
    uint32_t speed = 0;
    uint32_t count = 0;
    if (speed_ != nullptr) {
        bool flag = false;
        speed_->getSpeed(speed, flag);
    }
    if (machinePosition_ != nullptr) {
        int32_t position = 0;
        machinePosition_->getPosition(position);
        count = static_cast<uint32_t>(position);
    }
    // Integer arithmetic drops the fraction before the conversion to float: a count of 5 gives
    // 1800 / 144 = 12, not 12.5.
    const float angle = static_cast<float>((count * 360u) / 144u);
    double foot = 0.0;
    // The result is not tested: a height that could not be determined enters the record as 0
    // unless the call wrote one, and the record is still reported as filled.
    getFootPositionMm(foot);
    record.fill(static_cast<float>(foot), static_cast<int32_t>(speed), angle, false, static_cast<float>(stepperMm),
                stepperMoving);
    return true;
}

}  // namespace PFPNG1
