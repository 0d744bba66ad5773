/*
 * Turns feed, step, balance and current messages into stepper commands and keeps the axis state
 * that ties them together. readConfiguration must succeed first: it creates executor_, and without
 * that the message handlers at most record values and start no move. A request sets target_, the
 * runner executes the command, and onStepperCmdDone then updates position_ and announces it.
 * requestedMm_ outlives the move, so that a changed balance can convert it again. The nested speed
 * limiter receives the range message on its own and shares only the three configured speed values
 * with the handler.
 */
#include "ffyom2/cffyhandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "ffyom2/cffystepperadjustment.h"
#include "ffyom2/ffyom2trace.h"
#include "framework/omosfactory.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/idigitaloutput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "uhd/csteppercmdcalibrate.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdnomove.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"

namespace FFYOM2 {

namespace {

// One unit of the balance parameter shifts the step origin by this many steps: a balance of 3
// gives an origin of 12.
constexpr int32_t kBalanceStepsPerUnit = 4;

}  // namespace

// Keeps references, not copies: the handler builds this object before its configuration is read,
// and the loaded values must take effect here.
CFFYHandler::CFFYMaxSpeed::CFFYMaxSpeed(const double& maxSpeed, const double& slope, const double& stitchLength)
    : maxSpeed_(maxSpeed), slope_(slope), stitchLength_(stitchLength) {
    registerWindow(kWindow, 0);
}

void CFFYHandler::CFFYMaxSpeed::onMsgFFYSetMaxTraversingRangeMm(const FFYI::CMsgFFYSetMaxTraversingRangeMm& message) {
    float lower = 0.0f;
    float upper = 0.0f;
    message.getBounds(lower, upper);
    if (!std::isfinite(lower) || !std::isfinite(upper)) return;  // the handler traces it
    updateSpeedLimit(lower, upper);
}

// The larger distance from zero counts, whatever its sign. With MaxSpeed 1000, slope 100 and
// stitch length 3, bounds of -5 and 2 give a stroke of 5 and a limit of 1000 + 100 * (3 - 5) =
// 800.
void CFFYHandler::CFFYMaxSpeed::updateSpeedLimit(double lower, double upper) {
    const double stroke = std::max(std::fabs(lower), std::fabs(upper));
    if (stitchLength_ < stroke) {
        // A limit below 0 (a steep slope, a huge stroke) is sent as 0.
        const double computed = maxSpeed_ + slope_ * (stitchLength_ - stroke);
        // The cap at kNoLimit - 1 keeps a computed limit from being mistaken for the "no limit"
        // mark.
        const int32_t limit =
            computed <= 0.0 ? 0 : static_cast<int32_t>(std::min(computed, static_cast<double>(kNoLimit - 1)));
        if (limit != lastLimit_) {
            lastLimit_ = limit;
            send(static_cast<uint32_t>(limit), kWindow, false);
        }
        return;
    }
    if (lastLimit_ != kNoLimit) clearSpeedLimit();
}

// Resetting lastLimit_ matters: otherwise the same limit, needed again later, would count as
// already sent.
void CFFYHandler::CFFYMaxSpeed::clearSpeedLimit() {
    UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender sender;
    sender.send(0, kWindow, false);
    lastLimit_ = kNoLimit;
}

CFFYHandler::CFFYHandler(OMThread* thread)
    : thread_(thread),
      root_(new IOPI::CStepperRampStrategyRoot()),
      runner_(std::make_unique<UHD::CStepperCmdRunner>(thread)),
      trigger_(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kWindow)),
      maxSpeed_(std::make_unique<CFFYMaxSpeed>(maxSpeedRpm_, maxSpeedSlope_, maxSpeedStitchLength_)),
      adjustment_(std::make_unique<CFFYStepperAdjustment>()),
      parameters_(std::make_unique<PARI::CPublicParamSetPacker>("FFY")) {
    runner_->setCB(this);
    subscribe(kBalance);
}

CFFYHandler::~CFFYHandler() {
    // The runner goes first, by hand: trigger_ and executor_ are declared after it and would be
    // destroyed before it, while its commands still hold plain pointers to them.
    runner_->abortAll();
    runner_.reset();
}

void CFFYHandler::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LogicalUnitRangeMin", logicalMin_);
    SERI::addAttribute(context, "LogicalUnitRangeMax", logicalMax_);
    SERI::addAttribute(context, "LogicalUnitMappingOrigin", logicalOrigin_);
    SERI::addAttribute(context, "DeviceUnitRangeMin", deviceMin_);
    SERI::addAttribute(context, "DeviceUnitRangeMax", deviceMax_);
    SERI::addAttribute(context, "DeviceUnitMappingOrigin", deviceOrigin_);
    SERI::addAttribute(context, "CalibrationSteps", calibrationSteps_);
    SERI::addAttribute(context, "StepPositionAfterCalibration", positionAfterCalibration_);
    SERI::addAttribute(context, "UseStepRemainder", useRemainder_);
    SERI::addAttribute(context, "MaxSpeed", maxSpeedRpm_);
    SERI::addAttribute(context, "MaxSpeedStitchLength", maxSpeedStitchLength_);
    SERI::addAttribute(context, "MaxSpeedSlope", maxSpeedSlope_);
    SERI::addComplexAttribute(context, "StepperRampStrategies", root_.get());
}

FFYI::FFYMapping CFFYHandler::getMapping() const {
    return FFYI::FFYMapping{deviceMin_, deviceMax_, logicalMin_, logicalMax_, deviceOrigin_, logicalOrigin_};
}

// The longest move the axis can need, which is also the size of the time table. A device range of
// -100 to 100 with -260 calibration steps gives 260.
int32_t CFFYHandler::getMaxSteps() const {
    return std::max(std::abs(deviceMax_ - deviceMin_), std::abs(calibrationSteps_));
}

IOPI::CStepperRampStrategyPtr CFFYHandler::findStrategy(const std::string& name) const {
    return root_->findByName(name);
}

// Divides by the mm range, so the mapping must not be degenerate; readConfiguration checks that.
// With -100 to 100 steps over -5 to 5 mm and both origins 0, 1.23 mm is 24.6 and becomes 25, while
// 7 mm is 140 and becomes 100. The origin is added after the clamp, so a result may lie beyond the
// device range by that much.
int32_t CFFYHandler::mmToSteps(double mm) const {
    const double d = mm - static_cast<double>(logicalOrigin_);
    const double q = static_cast<double>(deviceMax_ - deviceMin_) /
                     (static_cast<double>(logicalMax_) - static_cast<double>(logicalMin_)) * d;
    const double lo = std::min(deviceMin_, deviceMax_);
    const double hi = std::max(deviceMin_, deviceMax_);
    // Clamped in double first, so that no value outside the range is cast.
    const double s = std::trunc(q >= 0.0 ? q + 0.5 : q - 0.5);
    return static_cast<int32_t>(std::clamp(s, lo, hi)) + deviceOrigin_;
}

bool CFFYHandler::stepsToMm(int32_t steps, double& mm) const {
    // A local copy, because the table lookup overwrites the step with that of the row it found.
    int32_t d = steps - deviceOrigin_;
    double position = 0.0;
    if (!adjustment_->stepsToMm(d, position)) return false;
    mm = position + static_cast<double>(logicalOrigin_);
    return true;
}

// The ramp and its time table change together, since the window time is later read from table_.
void CFFYHandler::useDefault(const IOPI::CStepperRampStrategyPtr& strategy) {
    default_ = strategy;
    table_.calculate(default_, getMaxSteps());
}

bool CFFYHandler::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    if (persistence == nullptr || !persistence->loadObject(*this)) return false;
    // Checked before anything converts: equal ends in mm would make mmToSteps divide by zero,
    // equal ends in steps the linear way back.
    if (getMapping().isDegenerate()) {
        trace(TCSI::TL_ERROR, "FFYOM2_CFFYHandler: the range in mm or in steps has equal ends");
        return false;
    }
    if (!parameters_->load()) return false;
    // The result is ignored on purpose: without a table, work feeds measure their remainder
    // linearly.
    adjustment_->load(persistence);
    configuredDefault_ = findStrategy("Default");
    calibrate_ = findStrategy("Calibrate");
    currentOffStrategy_ = findStrategy("CurrentOff");
    forward_ = findStrategy("Forward");
    back_ = findStrategy("Back");
    // The two direction ramps are optional and fall back to the default; the other three
    // strategies are required.
    if (forward_.isNull()) forward_ = configuredDefault_;
    if (back_.isNull()) back_ = configuredDefault_;
    if (configuredDefault_.isNull() || calibrate_.isNull() || currentOffStrategy_.isNull()) return false;
    useDefault(configuredDefault_);
    MMU::CRcPtrConst<PARI::CParameter> balance = parameters_->getParameter(kBalance);
    if (!balance.isNull()) {
        const PARI::CVariant* value = balance->getValue(PARI::CParameter::TEMP, true);
        // A numeric balance replaces the origin loaded from the configuration; otherwise the
        // loaded one stays.
        if (value != nullptr && value->isNumeric()) deviceOrigin_ = kBalanceStepsPerUnit * value->asLong();
    }
    executor_ = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepper, false);
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("doProbe1")) {
        IOPI::IDigitalOutput* probe = IOPI::IDigitalOutput::fromIOPoint(points->getIOPoint("doProbe1"));
        if (probe != nullptr && probe->stop() && probe->start()) {
            probe_ = probe;
            probe->setValue(0);
            trigger_->setMotionOutput(probe_);
        }
    }
    remainder_ = 0.0;
    // No position is announced yet, because no command has finished.
    sendState(std::nullopt, std::nullopt);
    return true;
}

// Does nothing while the current is off. The last target_ survives, so the axis returns to it
// after calibrating.
void CFFYHandler::calibrate(int32_t behavior) {
    if (currentOff_ || !executor_) return;
    runner_->abortAll();
    // Set ahead of the run, so that the move back starts from the calibrated position and not from
    // the old one.
    position_ = positionAfterCalibration_;
    auto* calibration = new UHD::CStepperCmdCalibrate(nullptr, executor_.get(), calibrate_, positionAfterCalibration_,
                                                      calibrationSteps_, position_, thread_);
    auto* back = new UHD::CStepperCmdMove(nullptr, executor_.get(), default_, target_, position_, &table_);
    // The trigger belongs to the composite alone: both parts run as one sequence after a single
    // start.
    runner_->execute(
        new UHD::CStepperCmdComposite(behavior == 0 ? trigger_.get() : nullptr, calibration, back, thread_));
}

bool CFFYHandler::refused(int32_t target) {
    const std::string refusal =
        getMapping().refusalOf("CMsgFFYMoveToPositionSteps refused: PositionSteps " + std::to_string(target), target);
    if (!refusal.empty()) trace(TCSI::TL_ERROR, refusal);
    return !refusal.empty();
}

void CFFYHandler::stop() { runner_->abortAll(); }

void CFFYHandler::onMsgFFYMoveToPositionSteps(const FFYI::CMsgFFYMoveToPositionSteps& message) {
    const int32_t t = message.getPositionSteps();
    // Before the configuration is read there is no travel range to check against, so the target is
    // only recorded.
    if (executor_ && refused(t)) return;
    if (t == target_) return;
    target_ = t;
    // target_ is already stored here, so the calibration that follows switching the current on
    // drives to it.
    if (currentOff_ || !executor_) return;
    // Being at the target is enough only when idle; a running move would still carry the axis
    // away.
    if (target_ == position_ && !runner_->isBusy()) return;
    const int32_t behavior = message.getBehavior();
    if (behavior != 0) runner_->abortAll();
    stepsToMm(target_, requestedMm_);
    // A direct step request breaks the chain of work feeds, so nothing is carried over.
    remainder_ = 0.0;
    runner_->execute(new UHD::CStepperCmdMove(behavior == 0 ? trigger_.get() : nullptr, executor_.get(), default_,
                                              target_, position_, &table_));
}

void CFFYHandler::onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm& message) {
    const float feed = message.getFeedMm();
    if (!std::isfinite(feed)) {
        trace(TCSI::TL_WARNING, "CMsgFFYSetWorkFeedMm: FeedMm is not a finite number, ignored");
        return;
    }
    if (!executor_) return;
    // With 20 steps per mm and the remainder in use, a feed of 1.02 mm is 20.4, goes to step 20
    // and leaves 0.02 mm. The next 1.02 becomes 1.04, which is 20.8 and goes to step 21.
    requestedMm_ = static_cast<double>(feed) + (useRemainder_ ? remainder_ : 0.0);
    const int32_t s = mmToSteps(requestedMm_);
    // What the step target misses of the requested mm is carried to the next
    // work feed: measured through the table where it answers, else linear.
    double reached = 0.0;
    if (!stepsToMm(s, reached))
        reached = static_cast<double>(logicalOrigin_) +
                  static_cast<double>(s - deviceOrigin_) *
                      (static_cast<double>(logicalMax_) - static_cast<double>(logicalMin_)) /
                      static_cast<double>(deviceMax_ - deviceMin_);
    remainder_ = requestedMm_ - reached;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get())
        *w << "FeedMm = " << feed << " realMm = " << requestedMm_ << " Diff = " << remainder_;
    // Comes after the remainder is updated: equal feeds that hit the same step must still add up
    // what they miss.
    if (s == target_) return;
    target_ = s;
    feedTo(target_);
}

void CFFYHandler::feedTo(int32_t steps) {
    if (currentOff_ || (steps == position_ && !runner_->isBusy())) return;
    // The direction is judged from position_, the target of the last finished command or the
    // calibrated position.
    lastFeedRamp_ = position_ < steps ? forward_ : back_;
    runner_->execute(
        new UHD::CStepperCmdMove(trigger_.get(), executor_.get(), lastFeedRamp_, steps, position_, &table_));
}

void CFFYHandler::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    if (message.getKey() != kBalance) return;
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (!parameter) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull() || !value->isNumeric()) return;
    // An announced balance beyond the group's range (a host's) would move the origin past the
    // 32-bit steps: refused.
    const int32_t balance = value->asLong();
    // These bounds keep the multiplication by 4 within 32 bits; the parameter's own minimum and
    // maximum can only narrow them.
    int32_t lo = INT32_MIN / kBalanceStepsPerUnit;
    int32_t hi = INT32_MAX / kBalanceStepsPerUnit;
    if (const MMU::CRcPtrConst<PARI::CParameter> kept =
            parameters_ ? parameters_->getParameter(kBalance) : MMU::CRcPtrConst<PARI::CParameter>();
        !kept.isNull()) {
        if (const PARI::CVariant* min = kept->getMinValue(); min != nullptr && min->isNumeric())
            lo = std::max(lo, min->asLong());
        if (const PARI::CVariant* max = kept->getMaxValue(); max != nullptr && max->isNumeric())
            hi = std::min(hi, max->asLong());
    }
    if (balance < lo || balance > hi) {
        trace(TCSI::TL_ERROR, "CMsgPARParameterChanged refused: SEW_FEED_DOG_BALANCE_ADJUSTMENT " +
                                  std::to_string(balance) + " lies beyond its range of " + std::to_string(lo) + " to " +
                                  std::to_string(hi));
        return;
    }
    deviceOrigin_ = kBalanceStepsPerUnit * balance;
    if (!executor_) return;
    // The mm request stays and only the origin moves: 1.23 mm at step 25 goes to step 37 when the
    // origin changes from 0 to 12.
    const int32_t s = mmToSteps(requestedMm_);
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get())
        *w << "realMm = " << requestedMm_ << " Diff = " << remainder_;
    if (s == target_) return;
    target_ = s;
    feedTo(target_);
}

// Finds the largest number of steps that one stroke can take within the range and makes the window
// at least as long as that move. The number varies with the start, because table and rounding are
// not even.
void CFFYHandler::onMsgFFYSetMaxTraversingRangeMm(const FFYI::CMsgFFYSetMaxTraversingRangeMm& message) {
    float lower = 0.0f;
    float upper = 0.0f;
    message.getBounds(lower, upper);
    const float stroke = message.getMaxStroke();
    if (!std::isfinite(lower) || !std::isfinite(upper) || !std::isfinite(stroke)) {
        trace(TCSI::TL_WARNING, "CMsgFFYSetMaxTraversingRangeMm: a value is not a finite number, ignored");
        return;
    }
    if (!executor_) return;
    if (stroke <= 0.0f || upper == lower) {
        trigger_->setMinWindowTime(0);
        return;
    }
    int32_t startSteps = mmToSteps(lower);
    int32_t maxSteps = 0;
    double start = lower;
    // One step position after another, at most over the whole device range.
    const int64_t walk = std::llabs(int64_t{deviceMax_} - deviceMin_) + 1;
    for (int64_t i = 0; i < walk; ++i) {
        const double end = start + static_cast<double>(stroke);
        maxSteps = std::max(maxSteps, mmToSteps(end) - startSteps);
        ++startSteps;
        // Ends once a stroke reaches the upper bound, or after the first pass when there is no
        // table.
        if (!(static_cast<double>(upper) > end) || !stepsToMm(startSteps, start)) break;
    }
    // The time table was calculated only up to getMaxSteps, so longer moves are cut to it.
    const int32_t n = std::min(std::abs(maxSteps), getMaxSteps());
    // The slower direction decides, and a negative time must not turn into a huge unsigned one.
    const int32_t t = std::max(table_.getTraversingTimeUs(n), table_.getTraversingTimeUs(-n));
    trigger_->setMinWindowTime(static_cast<uint32_t>(std::max(t, 0)));
}

void CFFYHandler::onMsgFFYSetCurrent(const FFYI::CMsgFFYSetCurrent& message) {
    if (message.getCurrentSetting() == 0) {
        if (!currentOff_) return;
        // Cleared before the call, as calibrate returns at once while the flag is set.
        currentOff_ = false;
        calibrate(0);
        return;
    }
    runner_->abortAll();
    if (!currentOffStrategy_.isNull() && executor_)
        runner_->execute(new UHD::CStepperCmdNoMove(nullptr, executor_.get(), currentOffStrategy_, position_));
    // Set even without a configured stepper; from here on, requests only update target_.
    currentOff_ = true;
}

void CFFYHandler::onMsgFFYStepperStrategy(const FFYI::CMsgFFYStepperStrategy& message) {
    if (configuredDefault_.isNull()) return;
    IOPI::CStepperRampStrategyPtr strategy = findStrategy(message.getStrategy());
    // An unknown name selects the configured default, so a former choice does not linger.
    useDefault(strategy.isNull() ? configuredDefault_ : strategy);
}

void CFFYHandler::onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) {
    if (configuredDefault_.isNull()) return;
    IOPI::CStepperRampStrategyPtr strategy;
    if (message.getSubMode() == kCalibrationButtonhole) strategy = findStrategy("LMSCalibration");
    // Each mode change sets the ramp anew: outside the one sub mode, this also drops a ramp chosen
    // by a strategy message.
    useDefault(strategy.isNull() ? configuredDefault_ : strategy);
}

void CFFYHandler::onStepperCmdDone(UHD::IStepperCmd* command) {
    if (trigger_->isInWindow()) OMOSFactory::instance()->sleep(10);
    // Apart from calibrate, this is the only place that changes position_, so until then it holds
    // the former value.
    position_ = command->getTargetPosition();
    sendState(position_, requestedMm_);
}

void CFFYHandler::sendState(std::optional<int32_t> position, std::optional<double> mm) {
    // The mapping goes along each time, because a balance change moves its step origin.
    stateSender_.send(position, mm, getMapping());
}

}  // namespace FFYOM2
