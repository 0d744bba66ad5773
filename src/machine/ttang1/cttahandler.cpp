/*
 * Tension requests are raised to the minimum parameter, converted to steps by the mapping and
 * handed as move commands to the runner, whose callbacks settle position_ and announce it. Nothing
 * moves until readConfiguration has built the executor and a calibration has been started. target_
 * keeps the wanted position, and noTension_ and fixedTension_ decide where a tension request
 * really ends. The ramp strategy and its travel-time table are switched as a pair, by parameter or
 * by message.
 */
#include "ttang1/cttahandler.h"

#include <algorithm>
#include <cmath>

#include "iopi/cstepperrampstrategyroot.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ttang1/ctension2stepperfactory.h"
#include "ttang1/ctracetension.h"
#include "ttang1/itension2stepperposition.h"
#include "ttang1/parametervalues.h"
#include "ttang1/ttang1trace.h"
#include "uhd/csteppercmdcalibrate.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdexecutorscript.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdscript.h"

namespace TTANG1 {

CTTAHandler::CTTAHandler(OMThread* thread)
    : thread_(thread),
      root_(new IOPI::CStepperRampStrategyRoot()),
      packer_(std::make_unique<PARI::CPublicParamSetPacker>("TTA")),
      scriptExecutor_(std::make_unique<UHD::CStepperCmdExecutorScript>()),
      runner_(std::make_unique<UHD::CStepperCmdRunner>(thread)) {
    packer_->addCallback(this);
    runner_->setCB(this);
    // This is the one parameter subscribed to here, so the receiver chooses the strategy again
    // without looking at the id.
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(kUseDynamicTension);
}

CTTAHandler::~CTTAHandler() {
    // The trace holds plain pointers to the mapping and the range, so it goes before the mapping
    // is deleted below.
    tensionTrace_.reset();
    // Commands carry plain pointers to the executors and travel-time tables, so the runner is
    // emptied and destroyed while those still exist.
    runner_->abortAll();
    runner_.reset();
    packer_->removeCallback(this);
    delete mappingObject_;
}

void CTTAHandler::setMapping(ITension2StepperPosition* mapping) {
    delete mappingObject_;
    mappingObject_ = mapping;
    mapping_ = mapping;
    // The trace keeps the mapping's pointer and must be rebuilt for the new one. Without a trace,
    // that is before a successful readConfiguration, none is created.
    if (tensionTrace_)
        tensionTrace_ = mapping_ != nullptr ? std::make_unique<CTraceTension>(mapping_, &range_) : nullptr;
}

void CTTAHandler::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "StepOffsetThreadTensionAdjustment", stepOffsetAdjustment_);
    SERI::addAttribute(context, "DefaultNoTensionPosition", noTensionPosition_);
    SERI::addComplexAttribute(context, "DeviceUnitRange", &range_);
    SERI::addAttribute(context, "CalibrationSteps", calibrationSteps_);
    SERI::addAttribute(context, "StepPositionAfterCalibration", positionAfterCalibration_);
    SERI::addAttribute(context, "CalibrateByScript", calibrateByScript_);
    SERI::addAttribute(context, "HysteresisOffset", hysteresisOffset_);
    SERI::addComplexAttribute(context, "Tension2StepperPosition", mappingObject_,
                              &CTension2StepperFactory::getInstance());
    SERI::addComplexAttribute(context, "StepperRampStrategies", root_.get());
}

bool CTTAHandler::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    // The order matters: the parameter group is loaded only once the object itself has loaded, and
    // a null persistence fails at once.
    bool ok = persistence != nullptr && persistence->loadObject(*this) && packer_->load();
    // Loading can replace the stored object, so the cast follows it. It gives null when the object
    // is not a tension mapping, which is reported below.
    mapping_ = dynamic_cast<ITension2StepperPosition*>(mappingObject_);
    if (ok) {
        static_ = root_->findByName("Static");
        if (static_.isNull()) static_ = root_->findByName("Default");
        dynamic_ = root_->findByName("Dynamic");
        if (dynamic_.isNull()) dynamic_ = root_->findByName("Default");
        // Unlike the other two, the calibration ramp has no fallback to Default.
        calibrate_ = root_->findByName("Calibrate");
        current_ = static_;
        if (current_.isNull()) trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: no ramp strategy Static or Default");
        if (calibrate_.isNull()) trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: no ramp strategy Calibrate");
        if (dynamic_.isNull()) trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: no ramp strategy Dynamic or Default");
        if (mapping_ == nullptr) trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: no Tension2StepperPosition");
        ok = !current_.isNull() && !calibrate_.isNull() && !dynamic_.isNull() && mapping_ != nullptr;
    }
    if (ok) {
        // The span counts by its size and is at least 1: -600 gives tables for 600 steps, 0 gives
        // tables for a single step.
        const int32_t span = std::max(1, std::abs(range_.getSpan()));
        dynamicTable_ = std::make_unique<IOPI::CStepperRampTraversingTimeCalculator>();
        dynamicTable_->calculate(dynamic_, span);
        staticTable_ = std::make_unique<IOPI::CStepperRampTraversingTimeCalculator>();
        staticTable_->calculate(static_, span);
        // Left uncalculated until a strategy message names a ramp; until this line has run, such
        // messages are not applied.
        messageTable_ = std::make_unique<IOPI::CStepperRampTraversingTimeCalculator>();
        currentTable_ = staticTable_.get();
        executor_ = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepper, false);
        // Needs the tables and the static default set above, which stay in force when the
        // parameter is not set.
        chooseStrategyByParameter();
        announce(std::nullopt);
        tensionTrace_ = std::make_unique<CTraceTension>(mapping_, &range_);
    }
    return ok;
}

void CTTAHandler::chooseStrategyByParameter() {
    const std::optional<bool> dynamic = publishedBool(kUseDynamicTension);
    if (!dynamic) return;
    // A strategy that was not found leaves the current pair alone. Ramp and table change together
    // because move() passes both to the same command.
    if (*dynamic && !dynamic_.isNull()) {
        current_ = dynamic_;
        currentTable_ = dynamicTable_.get();
    } else if (!*dynamic && !static_.isNull()) {
        current_ = static_;
        currentTable_ = staticTable_.get();
    }
}

void CTTAHandler::onMsgTTAStepperStrategy(const TTAI::CMsgTTAStepperStrategy& message) {
    IOPI::CStepperRampStrategyPtr strategy = root_->findByName(message.getStrategy());
    // An unknown name, or a message before the configuration, falls back to the parameter's
    // choice.
    if (strategy.isNull() || !messageTable_) {
        chooseStrategyByParameter();
        return;
    }
    // The message's choice lasts until the parameter changes to a set value or another strategy
    // message arrives.
    current_ = strategy;
    messageTable_->calculate(strategy, std::max(1, std::abs(range_.getSpan())));
    currentTable_ = messageTable_.get();
}

void CTTAHandler::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) { chooseStrategyByParameter(); }

double CTTAHandler::minimumTension() const {
    const std::optional<double> minimum = publishedDouble(kMinTension);
    // Passing through float gives the same number filterChange compares with, so a float tension
    // equal to the minimum also compares equal in applyTension. Without the parameter the minimum
    // is 0, which raises negative tensions to 0.
    return minimum ? static_cast<double>(static_cast<float>(*minimum)) : 0.0;
}

MMU::CRcPtrConst<PARI::CParameter> CTTAHandler::filterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    // The thread type is the thread handler's to take: only a thread whose set loads.
    if (!parameter.isNull() && parameter->getId() == kCurrentThread) return {};
    if (!parameter || parameter->getId() != kThreadTension) return parameter;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return parameter;
    // Only the lower limit is applied: with a minimum of 2, a tension of 1.5 becomes 2, while the
    // maximum is merely copied along.
    const float tension = std::max(value->asFloat(), static_cast<float>(minimumTension()));
    const PARI::CVariant* min = parameter->getMinValue();
    const PARI::CVariant* max = parameter->getMaxValue();
    auto* replaced = new PARI::CParameter(kThreadTension, new PARI::CVariant(tension),
                                          min != nullptr ? new PARI::CVariant(*min) : nullptr,
                                          max != nullptr ? new PARI::CVariant(*max) : nullptr);
    // The tension was read from the TEMP value, so the replacement must carry the raised one there
    // too.
    replaced->setTempFloat(tension);
    return MMU::CRcPtrConst<PARI::CParameter>(replaced);
}

void CTTAHandler::calibrate(SYMI::CConfirmationTokenPtr token) {
    // Stored before the start, because startCalibration releases it at once when there is no
    // configuration. A calibration by message sets no token.
    token_ = token;
    startCalibration();
}

void CTTAHandler::onMsgTTAStepperCalibrate(const TTAI::CMsgTTAStepperCalibrate&) { startCalibration(); }

void CTTAHandler::startCalibration() {
    if (!executor_ || calibrate_.isNull()) {
        // Not configured: nothing can move; the phase is not held up.
        trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: calibration without configuration");
        token_.release();
        return;
    }
    // Pending moves were planned from a position the calibration makes void. position_ is then set
    // ahead, as the commands below take it as their start.
    runner_->abortAll();
    position_ = positionAfterCalibration_;
    UHD::IStepperCmd* first = nullptr;
    UHD::IStepperCmd* second = nullptr;
    if (!calibrateByScript_) {
        first = new UHD::CStepperCmdCalibrate(nullptr, executor_.get(), calibrate_, positionAfterCalibration_,
                                              calibrationSteps_, position_, thread_);
        // Returns to the wanted position with the normal ramp. moveToPosition stores its target
        // even when it refuses to move, so a request made before the calibration is caught up
        // here.
        second = new UHD::CStepperCmdMove(nullptr, executor_.get(), current_, target_, position_);
    } else {
        // Start and target are the same, so this leg covers no distance and the script does the
        // calibrating.
        first = new UHD::CStepperCmdMove(nullptr, executor_.get(), calibrate_, position_, position_);
        second = new UHD::CStepperCmdScript(nullptr, scriptExecutor_.get(), kCalibrationScript, position_);
    }
    runner_->execute(new UHD::CStepperCmdComposite(nullptr, first, second, thread_));
    // Set at the start, not at the end: requests arriving during the calibration go to the runner
    // instead of being refused.
    calibrated_ = true;
}

void CTTAHandler::onStepperCmdDone(UHD::IStepperCmd* command) {
    token_.release();
    // Must precede the follow-up move, since moveToPosition compares the target with position_.
    position_ = command->getTargetPosition();
    moving_ = false;
    announce(position_);
    if (noTension_ || fixedTension_) return;
    // Second leg of a lowering: target_ still holds the final position, and position_ now lies at
    // the overshoot below it, so this goes up without hysteresis.
    if (hysteresisPending_) moveToPosition(target_, false);
}

void CTTAHandler::onStepperCmdFailed(UHD::IStepperCmd*) {
    moving_ = false;
    // Otherwise a later finished command would start the second leg of a move that never got
    // through its first. position_ keeps its last value.
    hysteresisPending_ = false;
    if (!token_.isNull()) {
        trace(TCSI::TL_ERROR, "TTANG1_CTTAHandler: the calibration of stThreadTension failed");
        token_->confirmFailed();
        token_.release();
    }
}

void CTTAHandler::announce(std::optional<int32_t> position) {
    send(position, range_.getMin(), range_.getMax(), tensionState_);
}

void CTTAHandler::move(int32_t target, bool withTable) {
    runner_->execute(new UHD::CStepperCmdMove(nullptr, executor_.get(), current_, target, position_,
                                              withTable ? currentTable_ : nullptr));
}

bool CTTAHandler::moveToPosition(int32_t target, bool withHysteresis) {
    // Stored before the check, so the target is known to the calibration even if this call returns
    // false.
    target_ = target;
    if (!calibrated_ || !executor_) return false;
    range_.clamp(target_);
    if (target_ < position_ && withHysteresis) {
        // Lowering goes past the target and comes back up: from 200 to 100 with an offset of 32,
        // the first leg ends at 68 and the second climbs to 100. Near the lower end of the range
        // the overshoot is cut short by the clamp.
        int32_t firstLeg = target_ - hysteresisOffset_;
        range_.clamp(firstLeg);
        hysteresisPending_ = true;
        moving_ = true;
        move(firstLeg, true);
    } else if (target_ != position_) {
        // Going up needs one leg only, and clearing the flag keeps an earlier lowering from
        // resuming.
        hysteresisPending_ = false;
        moving_ = true;
        move(target_, true);
    } else {
        // No command runs, so no callback would announce the position.
        announce(position_);
    }
    return true;
}

// Direct moves for position requests, without hysteresis. moving_ is not set, as it tells
// setTension about tension moves. A request that cannot or need not move is still answered with
// the current position.
void CTTAHandler::commonMove() {
    if (target_ == position_ || !calibrated_ || !executor_) {
        announce(position_);
        return;
    }
    move(target_, true);
}

bool CTTAHandler::stepsFor(double mappingTension, int32_t& steps) {
    if (mapping_ != nullptr && mapping_->getSteps(mappingTension, steps)) return true;
    auto writer = trace.writer(TCSI::TL_WARNING);
    // Divided back into the parameter's units: a mapping tension of 35 is reported as 3.5.
    if (BTI::ITypedWriter* w = writer.get()) *w << "Tension " << mappingTension / 10.0 << " cannot be mapped to steps";
    return false;
}

void CTTAHandler::onMsgTTAStepperMoveToPosition(const TTAI::CMsgTTAStepperMoveToPosition& message) {
    hysteresisPending_ = false;
    target_ = message.getPositionSteps();
    range_.clamp(target_);
    commonMove();
}

void CTTAHandler::onMsgTTAStepperMoveToTension(const TTAI::CMsgTTAStepperMoveToTension& message) {
    hysteresisPending_ = false;
    if (mapping_ == nullptr) return;
    mapping_->update();
    int32_t steps = 0;
    // The message's tension is scaled like the parameter's: 0.35 asks the mapping for 3.5.
    if (!stepsFor(message.getThreadTension() * 10.0, steps)) return;
    // The calibrated curve runs on beyond its points: a tension outside 0..1 stops at the range.
    target_ = steps;
    range_.clamp(target_);
    commonMove();
}

void CTTAHandler::onMsgTTAStepperMoveToRegulatorPosition(const TTAI::CMsgTTAStepperMoveToRegulatorPosition&) {
    const std::optional<int32_t> minimum = publishedLong(kRegulatorMin);
    if (minimum) {
        target_ = *minimum;
    } else {
        trace(TCSI::TL_WARNING, "Parameter SRC_TTA_DEVICE_UNIT_RANGE_MIN is not set!");
        // Derived from the last TTARegulatorPosition value; 0 until one has arrived.
        target_ = regulatorPosition_;
    }
    commonMove();
}

void CTTAHandler::onMsgTTASetTension(const TTAI::CMsgTTASetTension& message) {
    const int32_t level = message.getThreadTension();
    if (level != kRegulated && level != kNoTension && level != kFixedTension) {
        auto writer = trace.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* w = writer.get()) *w << "CMsgTTASetTension: level " << level << " unknown, ignored";
        return;
    }
    if (level == kFixedTension) {
        // Checked before anything changes: an unconvertible level leaves all as it is.
        int32_t steps = 0;
        if (mapping_ == nullptr) return;
        mapping_->update();
        if (!stepsFor(10.0, steps)) return;
        hysteresisPending_ = false;
        tensionState_ = level;
        fixedTension_ = true;
        moveToPosition(steps, false);
        return;
    }
    hysteresisPending_ = false;
    // Set before the move, because announce() sends it along with the position.
    tensionState_ = level;
    if (level == kRegulated) {
        noTension_ = false;
        fixedTension_ = false;
        // Returns to the tension and offset last stored by setTension, including those set while
        // another level was in force.
        applyTension();
        return;
    }
    noTension_ = true;
    // A configured position, so this works without a mapping.
    moveToPosition(noTensionPosition_, false);
}

void CTTAHandler::onMsgTTASetNoTension(const TTAI::CMsgTTASetNoTension&) {
    noTension_ = true;
    fixedTension_ = false;
    hysteresisPending_ = false;
    tensionState_ = kFixedTension;
    moveToPosition(noTensionPosition_, false);
}

void CTTAHandler::onMsgTTAResetNoTension(const TTAI::CMsgTTAResetNoTension&) {
    noTension_ = false;
    fixedTension_ = false;
    hysteresisPending_ = false;
    tensionState_ = kRegulated;
    applyTension();
}

void CTTAHandler::onMsgValue(const MSGI::CMsgValue& message) {
    if (message.getName() == "TTACalibrationOverrun") {
        // Counted back from the calibrated position, with the fraction dropped: 100 and an overrun
        // of 7.9 give 93.
        position_ = positionAfterCalibration_ - static_cast<int32_t>(message.getValue());
    } else if (message.getName() == "TTARegulatorPosition") {
        regulatorPosition_ = positionAfterCalibration_ - static_cast<int32_t>(message.getValue());
    }
}

bool CTTAHandler::setTension(double tension, double offset) {
    // Stored even if applying fails or another level is in force, so that a later applyTension can
    // use them.
    requestedTension_ = tension;
    offsetTension_ = offset;
    // Read first, because applyTension may set moving_ itself.
    const bool wasMoving = moving_;
    return applyTension() && !wasMoving;
}

bool CTTAHandler::applyTension() {
    const double tension = std::max(requestedTension_, minimumTension());
    // The calibration is read again before each conversion, so changed parameters take effect with
    // the next request.
    if (mapping_ == nullptr || !mapping_->update()) return false;
    // No tension outranks the fixed tension, and both outrank the requested one.
    if (noTension_) return moveToPosition(noTensionPosition_, false), true;
    int32_t steps = 0;
    if (fixedTension_) {
        if (!stepsFor(10.0, steps)) return false;
        moveToPosition(steps, false);
        return true;
    }
    int32_t offsetSteps = 0;
    // The offset is converted as a difference and added in steps: tension 3 with offset -0.5 asks
    // for the steps of 30 and the difference of -5.
    if (!stepsFor(tension * 10.0, steps) || !mapping_->getDifferenceSteps(offsetTension_ * 10.0, offsetSteps)) {
        // stepsFor has already reported a tension that cannot be mapped; converting again finds
        // out whether the offset was the cause.
        if (mapping_->getSteps(tension * 10.0, steps)) trace(TCSI::TL_WARNING, "Tension offset cannot be mapped");
        return false;
    }
    offsetSteps_ = offsetSteps;
    // The sum is clamped in moveToPosition. A hysteresis offset of 0 turns the two-leg lowering
    // off.
    moveToPosition(steps + offsetSteps_, hysteresisOffset_ != 0);
    return true;
}

int32_t CTTAHandler::getSteppingTimeUs(double tensionDifference) {
    // Before the configuration there is no table, and the travel time counts as 0.
    if (mapping_ == nullptr || currentTable_ == nullptr) return 0;
    int32_t steps = 0;
    mapping_->getDifferenceSteps(tensionDifference * 10.0, steps);
    steps = std::clamp(steps, range_.getMin(), range_.getMax());
    return currentTable_->getTraversingTimeUs(steps);
}

}  // namespace TTANG1
