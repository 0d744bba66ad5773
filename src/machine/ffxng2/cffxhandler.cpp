/*
 * Turns the FFX messages into stepper commands and announces the resulting position.
 * readConfiguration() loads ranges and ramps and creates the executor; until then the message
 * handlers command no movement. A work feed becomes two moves: the first waits for the free window
 * and goes to the stroke's start, then onStepperCmdDone() starts the second, in the work window,
 * to the end carried as the first move's tag. position_, target_, calibrating_ and currentOff_
 * link the handlers.
 */
#include "ffxng2/cffxhandler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ffxng2/ffxng2trace.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "uhd/csteppercmdcalibrate.h"
#include "uhd/csteppercmdcomposite.h"
#include "uhd/csteppercmdexecutormove.h"
#include "uhd/csteppercmdmove.h"
#include "uhd/csteppercmdnomove.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"

namespace FFXNG2 {

CFFXHandler::CFFXHandler(OMThread* thread)
    : thread_(thread),
      root_(new IOPI::CStepperRampStrategyRoot()),
      runner_(std::make_unique<UHD::CStepperCmdRunner>(thread)),
      free_(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kFreeWindow)),
      work_(std::make_unique<UHD::CStepperCmdTriggerUMSRestricted>(kWorkWindow)) {
    // Set last, since the callback uses the triggers created above.
    runner_->setCB(this);
}

CFFXHandler::~CFFXHandler() {
    // The commands hold plain pointers to the executor, the triggers and the ramp tables, so the
    // runner goes while these still exist.
    runner_->abortAll();
    runner_.reset();
}

void CFFXHandler::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "LogicalUnitRangeMin", logicalMin_);
    SERI::addAttribute(context, "LogicalUnitRangeMax", logicalMax_);
    SERI::addAttribute(context, "LogicalUnitMappingOrigin", logicalOrigin_);
    SERI::addAttribute(context, "DeviceUnitRangeMin", deviceMin_);
    SERI::addAttribute(context, "DeviceUnitRangeMax", deviceMax_);
    SERI::addAttribute(context, "DeviceUnitMappingOrigin", deviceOrigin_);
    SERI::addAttribute(context, "CalibrationSteps", calibrationSteps_);
    SERI::addAttribute(context, "StepPositionAfterCalibration", positionAfterCalibration_);
    SERI::addComplexAttribute(context, "StepperRampStrategies", root_.get());
}

FFXI::FFXMapping CFFXHandler::getMapping() const {
    // The values are positional: device range, logical range, then the device origin before the
    // logical one.
    return FFXI::FFXMapping{deviceMin_, deviceMax_, logicalMin_, logicalMax_, deviceOrigin_, logicalOrigin_};
}

int32_t CFFXHandler::getMaxSteps() const {
    // Sizes the ramp tables for the longest way: device range -200 to 300 with -600 calibration
    // steps gives max(500, 600) = 600.
    return std::max(std::abs(deviceMax_ - deviceMin_), std::abs(calibrationSteps_));
}

bool CFFXHandler::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    if (persistence == nullptr || !persistence->loadObject(*this)) return false;
    if (getMapping().isDegenerate()) {
        trace(TCSI::TL_ERROR, "FFXNG2_CFFXHandler: the range in mm or in steps has equal ends");
        return false;
    }
    defaultFree_ = root_->findByName("DefaultFree");
    defaultWork_ = root_->findByName("DefaultWork");
    calibrate_ = root_->findByName("Calibrate");
    currentOffStrategy_ = root_->findByName("CurrentOff");
    // A missing ramp ends the method before the executor exists, and the other methods take a null
    // executor as not configured.
    if (defaultFree_.isNull() || defaultWork_.isNull() || calibrate_.isNull() || currentOffStrategy_.isNull())
        return false;
    executor_ = std::make_unique<UHD::CStepperCmdExecutorMove>(kStepper, false);
    freeTable_.calculate(defaultFree_, getMaxSteps());
    workTable_.calculate(defaultWork_, getMaxSteps());
    // The position is still unknown, but this state publishes the mapping, without which mm values
    // cannot be converted.
    sendState(std::nullopt);
    return true;
}

void CFFXHandler::stop() { runner_->abortAll(); }

void CFFXHandler::calibrate(int32_t behavior) {
    if (currentOff_ || !executor_) return;
    runner_->abortAll();
    // Keeps onStepperCmdDone() from adding a work move, as the calibration may wait for the same
    // free trigger as a work feed's first move.
    calibrating_ = true;
    position_ = positionAfterCalibration_;
    auto* calibration = new UHD::CStepperCmdCalibrate(nullptr, executor_.get(), calibrate_, positionAfterCalibration_,
                                                      calibrationSteps_, position_, thread_);
    // After calibrating, the axis goes on to the last requested target.
    auto* back = new UHD::CStepperCmdMove(nullptr, executor_.get(), defaultFree_, target_, position_, &freeTable_);
    runner_->execute(new UHD::CStepperCmdComposite(behavior == 0 ? free_.get() : nullptr, calibration, back, thread_));
}

void CFFXHandler::onMsgFFXMoveToPositionSteps(const FFXI::CMsgFFXMoveToPositionSteps& message) {
    const int32_t target = message.getPositionSteps();
    // A refused target leaves target_ unchanged, so a later calibration does not drive there.
    if (executor_ && refused(getMapping().refusalOf(
                         "CMsgFFXMoveToPositionSteps refused: PositionSteps " + std::to_string(target), target)))
        return;
    // Stored before the current is checked: a position requested while it is off is reached by the
    // calibration that follows switching on.
    target_ = target;
    if (currentOff_ || !executor_) return;
    if (target_ == position_) {
        // Standing there with nothing under way: the position is told, so that its requester ends.
        if (!runner_->isBusy()) sendState(position_);
        return;
    }
    const int32_t behavior = message.getBehavior();
    // Any behavior but 0 drops the pending commands and moves without waiting for a window.
    if (behavior != 0) runner_->abortAll();
    runner_->execute(new UHD::CStepperCmdMove(behavior == 0 ? free_.get() : nullptr, executor_.get(), defaultFree_,
                                              target_, position_, &freeTable_));
}

void CFFXHandler::onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& message) {
    if (!std::isfinite(message.getFeedMm())) {
        trace(TCSI::TL_WARNING, "CMsgFFXSetWorkFeedMm: FeedMm is not a finite number, ignored");
        return;
    }
    const std::optional<int32_t> stroke = FFXI::CMsgFFXWorkFeedStateChanged::mmToSteps(message.getFeedMm());
    if (!stroke || !executor_) return;
    if (refused(FFXI::CMsgFFXSetWorkFeedMm::refusalOf(
            getMapping(), "CMsgFFXSetWorkFeedMm refused: FeedMm " + std::to_string(message.getFeedMm()),
            message.getFeedMm())))
        return;
    // A new feed arriving in an open window replaces the moves under way, but a calibration is
    // left to finish.
    if ((free_->isInWindow() || work_->isInWindow()) && !calibrating_) runner_->abortAll();
    const FFXI::CMsgFFXSetWorkFeedMm::Stroke ends = FFXI::CMsgFFXSetWorkFeedMm::strokeOf(*stroke);
    target_ = ends.start;
    if (currentOff_) return;
    if (ends.start == position_ && workFeedEnd_ == 0) return;
    workFeedEnd_ = ends.end;
    auto* move =
        new UHD::CStepperCmdMove(free_.get(), executor_.get(), defaultFree_, ends.start, position_, &freeTable_);
    // For 6 steps this move goes to -3 with tag 3, and the work move then runs from -3 to 3.
    move->setTag(workFeedEnd_);
    runner_->execute(move);
}

void CFFXHandler::onMsgFFXSetMaxTraversingRangeMm(const FFXI::CMsgFFXSetMaxTraversingRangeMm& message) {
    if (!std::isfinite(message.getMaxStroke())) {
        trace(TCSI::TL_WARNING, "CMsgFFXSetMaxTraversingRangeMm: MaxStroke is not a finite number, ignored");
        return;
    }
    const std::optional<int32_t> steps = FFXI::CMsgFFXWorkFeedStateChanged::mmToSteps(message.getMaxStroke());
    if (!steps || !executor_) return;
    // Beyond the tables: the time of their largest step count.
    const int32_t s = static_cast<int32_t>(std::min<int64_t>(std::llabs(*steps), getMaxSteps()));
    free_->setMinWindowTime(static_cast<uint32_t>(freeTable_.getTraversingTimeUs(s)));
    work_->setMinWindowTime(static_cast<uint32_t>(workTable_.getTraversingTimeUs(s)));
}

void CFFXHandler::onMsgFFXSetCurrent(const FFXI::CMsgFFXSetCurrent& message) {
    if (message.getCurrentSetting() == 0) {
        if (!currentOff_) return;
        // Cleared first, because calibrate() returns at once while the flag is set. The
        // calibration gives position_ a defined value again.
        currentOff_ = false;
        calibrate(0);
        return;
    }
    runner_->abortAll();
    if (!currentOffStrategy_.isNull() && executor_)
        runner_->execute(new UHD::CStepperCmdNoMove(nullptr, executor_.get(), currentOffStrategy_, position_));
    currentOff_ = true;
}

void CFFXHandler::onStepperCmdDone(UHD::IStepperCmd* command) {
    position_ = command->getTargetPosition();
    // Just the free-window move of a stroke leads to a work move; the end of a calibration or a
    // switched-off current does not.
    if (!calibrating_ && !currentOff_ && command->getTrigger() == free_.get()) {
        runner_->execute(new UHD::CStepperCmdMove(work_.get(), executor_.get(), defaultWork_, command->getTag(),
                                                  position_, &workTable_));
    }
    sendState(position_);
    // Cleared after the test above, which must still see that the finished command was a
    // calibration.
    calibrating_ = false;
}

bool CFFXHandler::refused(const std::string& refusal) {
    // An empty text means accepted; otherwise the reason is traced and the caller drops the
    // message.
    if (!refusal.empty()) trace(TCSI::TL_ERROR, refusal);
    return !refusal.empty();
}

// Sends the mapping along with the position, so that receivers can convert by the same state.
void CFFXHandler::sendState(std::optional<int32_t> position) { stateSender_.send(position, getMapping()); }

}  // namespace FFXNG2
