/*
 * Executes the axis's requests as stepper commands and announces the result. Move, calibration and
 * current messages become commands for runner_, and onStepperCmdDone() records the reached
 * position and sends a new state. readConfiguration() has to succeed first, since it creates
 * executor_ and trigger_, without which moves and calibrations do not start. position_ is the
 * start assumed for the next command, and lastTarget_ the last requested position, to which
 * calibrate() returns. The presser foot parameter selects the trigger's window.
 */
#include "npxom2/cnpxhandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "npxom2/csteppercmdtriggerthickness.h"
#include "npxom2/npxom2trace.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "seri/cglobalfactory.h"
#include "uhd/csteppercmdcalibrate.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdnomove.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"

namespace NPXOM2 {

namespace {

constexpr int32_t kReduceSwingMargin = 20;  // steps from either end

}  // namespace

CNPXHandler::CNPXHandler(OMThread* thread)
    : thread_(thread),
      root_(new IOPI::CStepperRampStrategyRoot()),
      runner_(std::make_unique<UHD::CStepperCmdRunner>(thread)) {
    runner_->setCB(this);
    subscribe(kPresserFootPosition);
    subscribe(kStepperStrategy);
}

CNPXHandler::~CNPXHandler() {
    // The commands hold raw pointers to trigger_, executor_ and calculator_, so the runner has to
    // go while those members still exist.
    runner_->abortAll();
    runner_.reset();
    for (CStepperCmdTriggerThickness* row : thickness_) delete row;
}

void CNPXHandler::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LogicalUnitRangeMin", logicalMin_);
    SERI::addAttribute(context, "LogicalUnitRangeMax", logicalMax_);
    SERI::addAttribute(context, "LogicalUnitMappingOrigin", logicalOrigin_);
    SERI::addAttribute(context, "DeviceUnitRangeMin", deviceMin_);
    SERI::addAttribute(context, "DeviceUnitRangeMax", deviceMax_);
    SERI::addAttribute(context, "DeviceUnitMappingOrigin", deviceOrigin_);
    SERI::addAttribute(context, "CalibrationSteps", calibrationSteps_);
    SERI::addAttribute(context, "StepPositionAfterCalibration", positionAfterCalibration_);
    SERI::addAttribute(context, "UseStepperDiagnostic", useDiagnostic_);
    SERI::addCollection(context, "StepperCmdTriggerThickness", thickness_, SERI::CGlobalFactory::getInstance());
    SERI::addComplexAttribute(context, "StepperRampStrategies", root_.get());
}

NPXI::NPXMapping CNPXHandler::getMapping() const {
    // Positional initialisation: the order must follow NPXMapping's fields, with device units as
    // steps and logical units as mm.
    return NPXI::NPXMapping{deviceMin_, deviceMax_, logicalMin_, logicalMax_, deviceOrigin_, logicalOrigin_};
}

int32_t CNPXHandler::getMaxSteps() const {
    // The longer of the travel and the calibration path: a range of 0 to 1000 with
    // CalibrationSteps -1200 gives 1200.
    return std::max(std::abs(deviceMax_ - deviceMin_), std::abs(calibrationSteps_));
}

bool CNPXHandler::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    for (CStepperCmdTriggerThickness* row : thickness_) delete row;
    thickness_.clear();
    if (persistence == nullptr || !persistence->loadObject(*this)) return false;
    if (getMapping().isDegenerate()) {
        trace(TCSI::TL_ERROR, "NPXOM2_CNPXHandler: the range in mm or in steps has equal ends");
        return false;
    }
    if (thickness_.empty()) {
        trace(TCSI::TL_ERROR, "NPXOM2_CNPXHandler: the thickness table StepperCmdTriggerThickness is empty");
        return false;
    }
    default_ = root_->findByName("Default");
    calibrate_ = root_->findByName("Calibrate");
    currentOffStrategy_ = root_->findByName("CurrentOff");
    reduceSwing_ = root_->findByName("ReduceSwing");
    // ReduceSwing is not tested because it is optional; Default takes its place where it is
    // missing.
    const bool ok = !default_.isNull() && !calibrate_.isNull() && !currentOffStrategy_.isNull();
    executor_ = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepper, useDiagnostic_);
    if (!ok) return false;

    calculator_.calculate(reduceSwing_.isNull() ? default_ : reduceSwing_, getMaxSteps());
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("doProbe2")) {
        IOPI::IDigitalOutput* probe = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doProbe2"));
        if (probe != nullptr) {
            // Has to be set before selectThicknessWindow() runs below, which passes probe_ on only
            // when it creates trigger_.
            probe_ = probe;
            if (probe->stop() && probe->start()) probe->setValue(0);
        }
    }
    // The search in selectThicknessWindow() takes the first row that is thick enough, so the rows
    // must ascend.
    std::stable_sort(thickness_.begin(), thickness_.end(), &CStepperCmdTriggerThickness::lessByFabricThicknessMin);
    // Creates trigger_ and applies a starting window before a thickness has been reported.
    selectThicknessWindow(0.0f);
    // The position is unknown until a command finishes, but the mapping must go out now, since
    // conversions from mm need a kept state.
    sendState(std::nullopt);
    return true;
}

void CNPXHandler::selectThicknessWindow(float thickness) {
    // Stays with the current window while it still fits: at 1.0 with rows 0..1 and 1..3, whichever
    // is selected remains, so a shared edge causes no switching.
    if (selected_ != nullptr && selected_->getFabricThicknessMin() <= thickness &&
        thickness <= selected_->getFabricThicknessMax())
        return;
    TQX_CHECK(!thickness_.empty());
    CStepperCmdTriggerThickness* candidate = nullptr;
    for (CStepperCmdTriggerThickness* row : thickness_) {
        // Only the upper bound counts, so a gap goes to the next row: with rows 0..1 and 2..3, 1.5
        // selects the second.
        if (row->getFabricThicknessMax() >= thickness) {
            candidate = row;
            break;
        }
    }
    if (candidate == nullptr) {
        // Thicker than every row (or not a number): the thickest window.
        candidate = *std::max_element(thickness_.begin(), thickness_.end(), [](const auto* a, const auto* b) {
            return a->getFabricThicknessMax() < b->getFabricThicknessMax();
        });
        auto writer = trace.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "Fabric thickness " << thickness << " above every row, window " << candidate->getUMSWindow();
    }
    if (!trigger_) {
        trigger_ = std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(candidate->getUMSWindow());
        if (probe_ != nullptr) trigger_->setMotionOutput(probe_);
        for (CStepperCmdTriggerThickness* row : thickness_) row->setTrigger(trigger_.get());
    }
    if (candidate != selected_) {
        selected_ = candidate;
        selected_->applyWindow();
    }
}

IOPI::CStepperRampStrategyPtr CNPXHandler::chooseRampStrategy(int32_t current, int32_t target) const {
    const int32_t lo = std::min(deviceMin_, deviceMax_);
    const int32_t hi = std::max(deviceMin_, deviceMax_);
    // For a travel of 0..1000 the margins lie below 20 and above 980: from 10 to 0 uses
    // ReduceSwing, from 10 to 500 Default, and from 20 to 0 Default too, as 20 is not below 20.
    if (!reduceSwing_.isNull() && ((target < current && current < lo + kReduceSwingMargin) ||
                                   (target > current && current > hi - kReduceSwingMargin)))
        return reduceSwing_;
    return default_;
}

void CNPXHandler::onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& message) {
    if (!std::isfinite(message.getMm())) {
        trace(TCSI::TL_WARNING, "CMsgNPXMoveToPositionMm: Mm is not a finite number, ignored");
        return;
    }
    const std::optional<int32_t> target = NPXI::CMsgNPXStateChanged::mmToSteps(message.getMm());
    if (!target ||
        (executor_ && refused("CMsgNPXMoveToPositionMm refused: Mm " + std::to_string(message.getMm()), *target)))
        return;
    moveTo(*target, message.getBehavior());
}

void CNPXHandler::onMsgNPXMoveToPositionSteps(const NPXI::CMsgNPXMoveToPositionSteps& message) {
    const int32_t target = message.getPositionSteps();
    // The range is compared only once executor_ exists, that is, after the configuration was
    // loaded; earlier targets are just noted by moveTo().
    if (executor_ && refused("CMsgNPXMoveToPositionSteps refused: PositionSteps " + std::to_string(target), target))
        return;
    moveTo(target, message.getBehavior());
}

bool CNPXHandler::refused(const std::string& request, int32_t target) {
    const std::string refusal = getMapping().refusalOf(request, target);
    if (!refusal.empty()) trace(TCSI::TL_ERROR, refusal);
    return !refusal.empty();
}

void CNPXHandler::stop() { runner_->abortAll(); }

void CNPXHandler::moveTo(int32_t target, int32_t behavior) {
    if (target == lastTarget_) return;
    // Noted before the checks below, so a target of 300 requested with the current off is not
    // lost: calibrate() goes there when the current returns.
    lastTarget_ = target;
    if (currentOff_ || !executor_ || !trigger_) return;
    // While a command runs, position_ is still where the previous one ended, so equality proves
    // nothing then.
    if (target == position_ && !runner_->isBusy()) return;
    if (behavior != 0) runner_->abortAll();
    // Behavior 0 leaves the start to trigger_; other values have aborted the running commands and
    // pass no trigger.
    runner_->execute(new UHD::CStepperCmdMove(behavior == 0 ? trigger_.get() : nullptr, executor_.get(),
                                              chooseRampStrategy(position_, target), target, position_, &calculator_));
}

void CNPXHandler::calibrate(int32_t behavior) {
    if (currentOff_ || !executor_ || !trigger_) return;
    runner_->abortAll();
    // Set before the commands are built, as both take position_: with StepPositionAfterCalibration
    // 0 and lastTarget_ 300, the second move is planned from 0 to 300.
    position_ = positionAfterCalibration_;
    auto* calibration = new UHD::CStepperCmdCalibrate(nullptr, executor_.get(), calibrate_, positionAfterCalibration_,
                                                      calibrationSteps_, position_, thread_);
    auto* back = new UHD::CStepperCmdMove(nullptr, executor_.get(), default_, lastTarget_, position_);
    // Only the composite gets the trigger, so calibration and return move start as one unit.
    runner_->execute(
        new UHD::CStepperCmdComposite(behavior == 0 ? trigger_.get() : nullptr, calibration, back, thread_));
}

void CNPXHandler::onMsgNPXCalibrate(const NPXI::CMsgNPXCalibrate& message) { calibrate(message.getBehavior()); }

void CNPXHandler::onMsgNPXSetCurrent(const NPXI::CMsgNPXSetCurrent& message) {
    if (message.getCurrentSetting() == 0) {
        if (!currentOff_) return;
        // Cleared first, because calibrate() returns at once while the flag is set.
        currentOff_ = false;
        calibrate(0);
        return;
    }
    switchCurrentOff();
}

void CNPXHandler::switchCurrentOff() {
    // Aborting first keeps the current-off command below from being aborted itself or waiting
    // behind older moves.
    runner_->abortAll();
    if (!currentOffStrategy_.isNull() && executor_)
        runner_->execute(new UHD::CStepperCmdNoMove(nullptr, executor_.get(), currentOffStrategy_, position_));
    currentOff_ = true;
}

void CNPXHandler::onFatalError() { switchCurrentOff(); }

void CNPXHandler::onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm& message) {
    if (!std::isfinite(message.getMaxStroke())) {
        trace(TCSI::TL_WARNING, "CMsgNPXSetMaxTraversingRangeMm: MaxStroke is not a finite number, ignored");
        return;
    }
    std::optional<int32_t> steps = NPXI::CMsgNPXStateChanged::mmToSteps(message.getMaxStroke());
    if (!steps || !trigger_ || default_.isNull()) return;
    // One step further from zero allows for rounding: 400 becomes 401, and -400 becomes -401,
    // which llabs turns into 401. The int64_t type keeps the extra step from overflowing at the
    // limits of int32_t.
    int64_t s = *steps >= 0 ? int64_t{*steps} + 1 : int64_t{*steps} - 1;
    s = std::min<int64_t>(std::llabs(s), getMaxSteps());
    trigger_->setMinWindowTime(static_cast<uint32_t>(calculator_.getTraversingTimeUs(static_cast<int32_t>(s))));
}

void CNPXHandler::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return;
    if (message.getKey() == kPresserFootPosition) {
        // selectThicknessWindow() insists on a filled table, while the subscription already starts
        // in the constructor.
        if (!thickness_.empty()) selectThicknessWindow(value->asFloat());
        return;
    }
    if (message.getKey() != kStepperStrategy || default_.isNull()) return;
    const std::string& name = value->asString();
    if (name.empty()) return;  // no strategy chosen: the configured Default stays
    IOPI::CStepperRampStrategyPtr strategy = root_->findByName(name);
    if (strategy.isNull()) {
        trace(TCSI::TL_ERROR, "NPX Strategy: " + name + " not found!");
        return;
    }
    if (strategy->getStrategyName() == default_->getStrategyName()) return;
    default_ = strategy;
    // The traversing times depend on the strategy, so they are recomputed for the new one.
    calculator_.calculate(default_, getMaxSteps());
}

void CNPXHandler::onStepperCmdDone(UHD::IStepperCmd* command) {
    OMOSFactory::instance()->sleep(5);
    // Updated before the state goes out, because waiting move commands compare the announced
    // position with their target.
    position_ = command->getTargetPosition();
    sendState(position_);
}

void CNPXHandler::sendState(std::optional<int32_t> position) { stateSender_.send(position, getMapping()); }

}  // namespace NPXOM2
