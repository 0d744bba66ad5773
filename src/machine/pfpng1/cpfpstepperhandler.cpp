/*
 * Converts requested foot heights to motor steps, hands them to a command runner and reports where
 * the motor ended up. Moves are refused until a calibration offset message has arrived, because
 * only that message fixes what the step count means. A move marks the handler as moving, and the
 * runner's completion callback stores the reached position, clears the mark, tells the owner and
 * publishes the height. Configuration must be loaded before calibrating, since it supplies both
 * ramps, the device range and the conversion values.
 */
#include "pfpng1/cpfpstepperhandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "iopi/cstepperrampstrategyroot.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pfpng1/pfpng1parameters.h"
#include "pfpng1/pfpng1trace.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdexecutorscript.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdscript.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"

namespace PFPNG1 {

// The owner and the thread are kept as plain pointers and are not deleted here, so both must
// outlive the handler. The trigger and both executors are created once and lent as raw pointers to
// each command built later.
CPFPStepperHandler::CPFPStepperHandler(OMThread* thread, IStateCB* owner)
    : thread_(thread),
      owner_(owner),
      rampStrategies_(new IOPI::CStepperRampStrategyRoot()),
      positionObservable_("PresserFootStepperPosition[mm]: ", trace.source(), 0.0f),
      runner_(std::make_unique<UHD::CStepperCmdRunner>(thread)),
      clearanceTrigger_(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kWindow)),
      moveExecutor_(std::make_unique<UHD::CStepperCmdExecutorMove>(kStepper, false)),
      scriptExecutor_(std::make_unique<UHD::CStepperCmdExecutorScript>()) {
    runner_->setCB(this);
}

CPFPStepperHandler::~CPFPStepperHandler() {
    // The runner has to go first. Members are destroyed in reverse order of declaration, so the
    // executors and the trigger would otherwise disappear before the runner whose commands point
    // to them.
    runner_->abortAll();
    runner_.reset();
}

void CPFPStepperHandler::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DeviceUnitRangeMin", deviceUnitRangeMin_);
    SERI::addAttribute(context, "DeviceUnitRangeMax", deviceUnitRangeMax_);
    SERI::addAttribute(context, "CalibrationSteps", calibrationSteps_);
    SERI::addAttribute(context, "ConversionFactor", conversionFactor_);
    SERI::addAttribute(context, "StepPositionAfterCalibration", stepPositionAfterCalibration_);
    SERI::addAttribute(context, "CalibrationPosition", calibrationPosition_);
    // The strategies are loaded into the existing root object, which readConfiguration() then
    // searches by name.
    SERI::addComplexAttribute(context, "StepperRampStrategies", rampStrategies_.get());
}

bool CPFPStepperHandler::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    bool ok = persistence != nullptr && persistence->loadObject(*this);
    if (ok) {
        // The names can be resolved only after loading has filled the root. Each missing ramp gets
        // its own trace, so one run shows both gaps.
        moveRamp_ = rampStrategies_->findByName("Default");
        calibrationRamp_ = rampStrategies_->findByName("Calibrate");
        if (moveRamp_.isNull()) trace(TCSI::TL_ERROR, "PFPNG1_PFPStepperHandler: no ramp strategy Default");
        if (calibrationRamp_.isNull()) trace(TCSI::TL_ERROR, "PFPNG1_PFPStepperHandler: no ramp strategy Calibrate");
        ok = !moveRamp_.isNull() && !calibrationRamp_.isNull();
    }
    // Two empty values carry no position; the owner only learns that the state, here the
    // configuration, has changed.
    if (ok) tellOwner(std::nullopt, std::nullopt);
    return ok;
}

double CPFPStepperHandler::getReferenceMm() const {
    // Mirrors the published height about the configured one: with 10.5 configured and 10.0
    // published the reference becomes 11.0. Both conversions call this each time, so a newly
    // published value acts at once, without recalibration. Without a published value the
    // configured height is used unchanged.
    const MMU::CRcPtrConst<PARI::CParameter> published =
        PARI::CMsgPARParameterChanged::getCurrentParameter(TQX_PFP_CALIBRATION_POSITION);
    if (!published.isNull()) {
        const PARI::CVariant* value = published->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && !value->isNull())
            return calibrationPosition_ + (calibrationPosition_ - static_cast<double>(value->asFloat()));
    }
    return calibrationPosition_;
}

double CPFPStepperHandler::stepsToMm(int32_t steps) {
    // Remembered only to trace when the step count changes. Being a function static, it is shared
    // by all handlers, not kept per object.
    static int32_t previous = 0;
    // With the defaults (reference 10.5, factor 39.5, calibrated step 0), step 79 gives 10.5 + 79
    // / 39.5 = 12.5 mm.
    const double mm = getReferenceMm() - (stepPositionAfterCalibration_ - steps) / conversionFactor_;
    if (steps != previous) {
        previous = steps;
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "Calculated StepperPosition: " << mm;
    }
    return mm;
}

int32_t CPFPStepperHandler::mmToSteps(double mm) {
    // Held to the 32-bit range before the cast: a position far beyond the travel stays beyond it
    // on its own side, and the move holds it to that end.
    const double steps = std::trunc((mm - getReferenceMm()) * conversionFactor_) + stepPositionAfterCalibration_;
    return static_cast<int32_t>(std::clamp(steps, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                           static_cast<double>(std::numeric_limits<int32_t>::max())));
}

bool CPFPStepperHandler::getPositionSteps(int32_t& steps) {
    // The value is filled in even while a move runs; it is then the last known position, and the
    // false result says so.
    steps = positionSteps_;
    return !moving_;
}

bool CPFPStepperHandler::getPositionMm(double& mm) {
    mm = positionMm_;
    return !moving_;
}

void CPFPStepperHandler::tellOwner(std::optional<int32_t> position, std::optional<int32_t> next) {
    // An empty position means the foot is not at a known place, and an empty next means no move
    // was started.
    if (owner_ != nullptr) owner_->onStepperStateChanged(position, next);
}

void CPFPStepperHandler::announcePosition(const double* mm) {
    // A null pointer publishes the parameter without a value, which is how a running move is
    // shown. Readers must therefore expect the value to be missing.
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(
        TQX_PRESSER_FOOT_STEPPER_POSITION, mm != nullptr ? new PARI::CVariant(static_cast<float>(*mm)) : nullptr,
        new PARI::CVariant(-20.0f), new PARI::CVariant(20.0f))));
}

void CPFPStepperHandler::moveToPositionMm(double mm) {
    const int32_t steps = mmToSteps(mm);
    // Shows the height asked for, before the range limits or the calibration check are applied, so
    // it may differ from the height reached.
    positionObservable_.setValue(static_cast<float>(mm));
    moveToPosition(steps);
}

void CPFPStepperHandler::moveToPosition(int32_t target) {
    // An out-of-range request is shortened to the nearest limit and not rejected. The limits
    // default to 0 and 0, so without a loaded range every target becomes step 0.
    if (target < deviceUnitRangeMin_) {
        trace(TCSI::TL_WARNING, "aPositionHS < myDeviceUnitRangeMin");
        target = deviceUnitRangeMin_;
    }
    if (target > deviceUnitRangeMax_) {
        trace(TCSI::TL_WARNING, "aPositionHS > myDeviceUnitRangeMax");
        target = deviceUnitRangeMax_;
    }
    if (!calibrated_) return;
    // Nothing has to move, yet the owner still gets an answer, since no completion callback will
    // follow.
    if (target == positionSteps_) {
        tellOwner(target, std::nullopt);
        return;
    }
    // The old height is withdrawn before the command starts, so that nobody takes it for the
    // current one during the move.
    announcePosition(nullptr);
    runner_->execute(new UHD::CStepperCmdMove(nullptr, moveExecutor_.get(), moveRamp_, target, positionSteps_));
    tellOwner(std::nullopt, target);
    moving_ = true;
}

void CPFPStepperHandler::onStepperCmdDone(UHD::IStepperCmd* command) {
    // The stored position is updated before the owner and the parameter's receivers are told, so a
    // query made from within their callbacks already sees the new place. The position is the
    // command's target, not a measured one.
    positionSteps_ = command->getTargetPosition();
    positionMm_ = stepsToMm(positionSteps_);
    moving_ = false;
    tellOwner(positionSteps_, std::nullopt);
    announcePosition(&positionMm_);
}

void CPFPStepperHandler::onStepperCmdFailed(UHD::IStepperCmd*) {}

void CPFPStepperHandler::calibrate(bool immediate) {
    if (calibrationRamp_.isNull()) {
        // Not configured: no strategy to run the reference move with.
        trace(TCSI::TL_ERROR, "PFPNG1_PFPStepperHandler: calibration without configuration");
        return;
    }
    // Whatever is still queued or running aims at positions counted from the old reference, so it
    // is dropped before the new calibration.
    runner_->abortAll();
    // Start and target of the move below are both this step. The real position is corrected later,
    // when the offset message arrives.
    positionSteps_ = stepPositionAfterCalibration_;
    auto* move =
        new UHD::CStepperCmdMove(nullptr, moveExecutor_.get(), calibrationRamp_, positionSteps_, positionSteps_);
    auto* script = new UHD::CStepperCmdScript(nullptr, scriptExecutor_.get(), kCalibrationScript, positionSteps_);
    // The trigger makes the composite wait for the clearance window; a null trigger leaves that
    // wait out.
    auto* composite =
        new UHD::CStepperCmdComposite(immediate ? nullptr : clearanceTrigger_.get(), move, script, thread_);
    composite->setAbsorbable(true);
    runner_->execute(composite);
}

void CPFPStepperHandler::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    calibrate(false);
    token.release();
}

void CPFPStepperHandler::onMsgValue(const MSGI::CMsgValue& message) {
    if (message.getName() != kCalibrationOffset) return;
    // The offset counts against the calibrated step and loses its fraction: step 0 with an offset
    // of 12.7 gives position -12. From here on moveToPosition() accepts requests.
    positionSteps_ = stepPositionAfterCalibration_ - static_cast<int32_t>(message.getValue());
    calibrated_ = true;
}

void CPFPStepperHandler::onMsgPFPStepperStrategy(const PFPI::CMsgPFPStepperStrategy& message) {
    IOPI::CStepperRampStrategyPtr strategy = rampStrategies_->findByName(message.getStrategy());
    // An unknown name falls back to "Default" and does not keep the previous ramp. The ramp is
    // handed over when a command is built, so a move already started is not given the new one.
    moveRamp_ = strategy.isNull() ? rampStrategies_->findByName("Default") : strategy;
}

}  // namespace PFPNG1
