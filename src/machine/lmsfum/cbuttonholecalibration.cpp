#include "lmsfum/cbuttonholecalibration.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "lmsfum/clmsfumconfiguration.h"
#include "lmsfum/csensitivityadjust.h"
#include "lmsfum/lmsfumevents.h"
#include "lmsfum/lmsfumparameters.h"
#include "lmsfum/lmsfumtrace.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cvariant.h"
#include "plai/caccesssynch.h"
#include "plai/ipersistencemgr.h"

namespace LMSFum {

namespace {

// The highest sensitivity the search goes to, and the lowest it accepts.
constexpr uint32_t kUpperBound = 220;
constexpr uint32_t kLowerBound = 10;
// A counter change of at least this many counts during a move is a signal.
constexpr uint32_t kSignalCounts = 16;
constexpr uint32_t kCoarsePasses = 5;

void traceInfo(const char* text, uint32_t value) {
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << text << value;
}

}  // namespace

CButtonHoleCalibration::CButtonHoleCalibration(OMThread* thread) : OMReactive(thread) {
    using C = CButtonHoleCalibration;
    auto idle = chart_.leaf("idle").tag(Idle).entry([](C& o) {
        if (o.configuration_->isFilterCircuitEnable()) o.sensitivityAdjust_->filterOff();
    });
    auto started = chart_.leaf("started").tag(Started).entry(
        [](C& o) { o.CMsgCCVCheckConditionSetSender::send(kConditionSet, false); });
    auto conditionsValid = chart_.leaf("ConditionsValid").tag(ConditionsValid);
    auto running = chart_.orState("running").entry(&C::initSensitivity);
    auto waitForFFY = chart_.leaf("waitForFFYInitialization", running).tag(WaitForFFYInitialization).timeout(1000);
    auto calibrating = chart_.leaf("calibrating", running).tag(Calibrating).entry(&C::stepCalibration).timeout(5000);
    auto delay = chart_.leaf("delay", running).tag(Delay).timeout(50);
    auto done = chart_.leaf("done", running).tag(Done).entry([](C& o) {
        if (o.isRangeValid()) {
            o.succeeded_ = true;
        } else {
            o.failed_ = true;
        }
        o.moveFeedTo(0);
    });
    auto failed = chart_.leaf("failed", running).tag(Failed).entry([](C& o) { o.failed_ = true; });
    auto rootCalibrating = chart_.leaf("ROOT_calibrating").tag(RootCalibrating).timeout(1000);
    auto waitForTerminate = chart_.leaf("waitForTerminate").tag(WaitForTerminate);

    chart_.on<evLMSFumCheckPreconditions>(idle).action(&C::filterOnForRun).to(started);
    chart_.on<evTerminateCalibration>(idle).action(&C::leaveBus).to(waitForTerminate);
    chart_.on<evLMSFumConditionsValid>(started).action(&C::requestStepperRange).to(conditionsValid);
    chart_.on<evLMSFumCalibrationCanceled>(started).action(&C::sendFailedResponse).to(idle);
    chart_.on<evLMSFumConditionNotValid>(started).to(idle);
    chart_.on<evTerminateCalibration>(started).action([](C& o) { o.abortRun(false); }).to(waitForTerminate);
    chart_.on<evLMSFumCalibrationCanceled>(conditionsValid).action(&C::sendFailedResponse).to(idle);
    chart_.on<evLMSFumStepperRangeIs>(conditionsValid)
        .action([](C& o, evLMSFumStepperRangeIs& e) { o.setStepperRange(e.lowest, e.highest); })
        .to(running);
    chart_.on<evTerminateCalibration>(conditionsValid).action([](C& o) { o.abortRun(false); }).to(waitForTerminate);
    chart_.completion(running)
        .guard([](C& o) { return o.succeeded_; })
        .action([](C& o) {
            o.calibrateFeed();
            o.storeCalibrationValues();
        })
        .to(idle);
    chart_.completion(running).guard([](C& o) { return o.failed_; }).to(rootCalibrating);
    chart_.on<evTerminateCalibration>(running).action([](C& o) { o.abortRun(true); }).to(waitForTerminate);
    chart_.onTimeout(waitForFFY).action([](C& o) { o.moveFeedTo(0); }).to(calibrating);
    chart_.on<evLMSOnMoveDone>(calibrating).to(delay);
    chart_.onTimeout(calibrating).action([](C&) { trace(TCSI::TL_ERROR, "FFY motion failed"); }).to(failed);
    chart_.onTimeout(delay).guard(&C::evaluateCalibrationStep).to(done);
    chart_.onTimeout(delay).to(calibrating);
    chart_.onTimeout(rootCalibrating).action(&C::sendFailedResponse).to(idle);
    chart_.on<evTerminateCalibration>(rootCalibrating).action([](C& o) { o.abortRun(false); }).to(waitForTerminate);
    chart_.on<evLMSFumUnregistered>(waitForTerminate).terminate();
    setRootState(chart_.getRoot());
}

CButtonHoleCalibration::~CButtonHoleCalibration() { setRootState(nullptr); }

void CButtonHoleCalibration::post(IExfEvent* event) {
    // A message still on its way while the statechart ends (the feed's answer
    // to the last move) finds nothing to do.
    if (shouldTerminate() || isTerminating()) {
        event->release();
        return;
    }
    OMReactive::post(event);
}

void CButtonHoleCalibration::initialize(SYMI::CConfirmationTokenPtr token) {
    trace(TCSI::TL_INFO, "CButtonHoleCalibration initialize");
    TQX_CHECK(configuration_ != nullptr && sensitivityAdjust_ != nullptr);
    TQX_CHECK(startBehavior());
    subscribe(1);
    enable(MSBI::CMsgSrcCommand::TYPE, true);
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    if (persistence == nullptr || !persistence->loadObject(*configuration_)) token->confirmFailed();
    sensitivityA_ = static_cast<uint32_t>(configuration_->getSensitivityA());
    sensitivityB_ = static_cast<uint32_t>(configuration_->getSensitivityB());
    signalAdjustDelay_ = configuration_->getSignalAdjustDelay();
    calibrateStepperSinglePeriod_ = configuration_->getCalibrateStepperSinglePeriod();

    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK(points != nullptr);
    const char* name = points->existsIOPoint(kCounterPoint) ? kCounterPoint : kCounterPointOld;
    TQX_CHECK(points->existsIOPoint(name));
    counter_ = IOPI::IDigitalInput::fromIOPoint(points->getIOPoint(name));
    TQX_CHECK(counter_ != nullptr);
    (void)counter_->initialize();
    (void)counter_->start();

    maxSensitivityA_ = sensitivityAdjust_->getMaxSensitivity();
    channelAParameter_ =
        new PARI::CParameter(TQX_LMS_CHANNEL_A_SENSITIVITY, new PARI::CVariant(static_cast<int32_t>(sensitivityA_)),
                             new PARI::CVariant(int32_t{0}), new PARI::CVariant(maxSensitivityA_));
    maxSensitivityB_ = sensitivityAdjust_->getMaxSensitivity();
    channelBParameter_ =
        new PARI::CParameter(TQX_LMS_CHANNEL_B_SENSITIVITY, new PARI::CVariant(static_cast<int32_t>(sensitivityB_)),
                             new PARI::CVariant(int32_t{0}), new PARI::CVariant(maxSensitivityB_));
}

void CButtonHoleCalibration::terminateCalibration(SYMI::CConfirmationTokenPtr) { post(new evTerminateCalibration()); }

bool CButtonHoleCalibration::dispatchMsg(MSBI::IMsg* message) {
    message->accept(this);
    return true;
}

void CButtonHoleCalibration::onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) {
    switch (message.getCommand()) {
        case eStart:
            post(new evLMSFumCheckPreconditions());
            return;
        case eStop:
            post(new evLMSFumCalibrationCanceled());
            return;
        default:
            trace(TCSI::TL_ERROR, "does not know how to handle this command )");
            return;
    }
}

void CButtonHoleCalibration::onMsgHandlerUnsubscribed(bool removed) {
    if (removed) post(new evLMSFumUnregistered());
}

void CButtonHoleCalibration::onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) {
    if (message.getConditionName() != kConditionSet) return;
    if (message.getOk()) {
        post(new evLMSFumConditionsValid());
    } else {
        post(new evLMSFumConditionNotValid());
    }
}

void CButtonHoleCalibration::onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged&) {
    post(new evLMSOnMoveDone());
}

void CButtonHoleCalibration::onInterrupt() { post(new evLMSOnMoveDone()); }

void CButtonHoleCalibration::requestStepperRange() {
    const MMU::CRcPtr<FFYI::CMsgFFYWorkFeedStateChanged> state = FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage();
    TQX_CHECK(!state.isNull());
    const int32_t origin = state->getWorkFeedMappingStepOrg();
    post(new evLMSFumStepperRangeIs(state->getWorkFeedMinSteps() + origin, state->getWorkFeedMaxSteps() + origin));
}

void CButtonHoleCalibration::setStepperRange(int32_t lowest, int32_t highest) {
    feedRange_ = highest - lowest;
    halfFeedRange_ = feedRange_ / 2;
    sendResponse(eTestRunning);
}

void CButtonHoleCalibration::calibrateFeed() { CMsgFFYCalibrateSender::send(0); }

void CButtonHoleCalibration::moveFeedTo(int32_t steps) { CMsgFFYMoveToPositionStepsSender::send(steps, 1); }

void CButtonHoleCalibration::sendResponse(uint32_t code) {
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) bus->sendMsg(new MSBI::CMsgSrcResponse(code));
}

void CButtonHoleCalibration::filterOnForRun() {
    if (configuration_->isFilterCircuitEnable()) sensitivityAdjust_->filterOn();
}

void CButtonHoleCalibration::leaveBus() { unsubscribe(); }

// A terminate request while a run is under way: the feed goes back to its
// start, the service host learns of the failure, then the object leaves.
void CButtonHoleCalibration::abortRun(bool feedMoved) {
    if (feedMoved) moveFeedTo(0);
    sendFailedResponse();
    leaveBus();
}

void CButtonHoleCalibration::initSensitivity() {
    succeeded_ = false;
    failed_ = false;
    calibrationState_ = eCS_InitSensitivity;
    trace(TCSI::TL_INFO, "calibrationState set to eCS_InitSensitivity");
    sensitivityA_ = 0;
    sensitivityB_ = 0;
    traceInfo("Value for Signal A : ", 0);
    traceInfo("Value for Signal B : ", 0);
    sensitivityAdjust_->setSensitivityA(0);
    sensitivityAdjust_->setSensitivityB(0);
    calibrateFeed();
    moveForward_ = false;
    retries_ = 0;
}

bool CButtonHoleCalibration::isSignalDetected() {
    uint32_t value = 0;
    TQX_CHECK(counter_ != nullptr && counter_->getValue(value));
    if (value == lastCount_) return false;
    const uint32_t diff = value > lastCount_ ? value - lastCount_ : lastCount_ - value;
    lastCount_ = value;
    return diff >= kSignalCounts;
}

void CButtonHoleCalibration::stepCalibration() {
    switch (calibrationState_) {
        case eCS_InitSensitivity:
            sensitivityA_ += 20;
            sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(sensitivityA_));
            sensitivityB_ += 20;
            sensitivityAdjust_->setSensitivityB(static_cast<int32_t>(sensitivityB_));
            break;
        case eCS_CoraseAdjustA:
            finalSensitivityA_ -= 5;
            sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(finalSensitivityA_));
            break;
        case eCS_FineAdjustA:
            finalSensitivityA_ += 1;
            sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(finalSensitivityA_));
            break;
        case eCS_CoraseAdjustB:
            finalSensitivityB_ -= 5;
            sensitivityAdjust_->setSensitivityB(static_cast<int32_t>(finalSensitivityB_));
            break;
        case eCS_FineAdjustB:
            finalSensitivityB_ += 1;
            sensitivityAdjust_->setSensitivityB(static_cast<int32_t>(finalSensitivityB_));
            break;
        default:
            TQX_CHECK(false);
    }
    (void)isSignalDetected();
    moveFeedTo(moveForward_ ? halfFeedRange_ : -halfFeedRange_);
    moveForward_ = !moveForward_;
}

bool CButtonHoleCalibration::evaluateCalibrationStep() {
    const bool detected = isSignalDetected();
    switch (calibrationState_) {
        case eCS_InitSensitivity:
            if (detected) {
                sensitivityA_ += 10;
                sensitivityB_ += 10;
                finalSensitivityA_ = sensitivityA_;
                sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(sensitivityA_));
                finalSensitivityB_ = sensitivityB_;
                sensitivityAdjust_->setSensitivityB(static_cast<int32_t>(sensitivityB_));
                calibrationState_ = eCS_CoraseAdjustA;
                trace(TCSI::TL_INFO, "calibrationState set to eCS_CoraseAdjustA");
            } else if (sensitivityA_ > kUpperBound) {
                ++retries_;
                sensitivityA_ = 0;
                sensitivityB_ = 0;
                if (retries_ >= kCoarsePasses) {
                    trace(TCSI::TL_ERROR, "no LMS Signal detected");
                    failed_ = true;
                }
            }
            return false;
        case eCS_CoraseAdjustA:
            if (detected) {
                if (finalSensitivityA_ < kLowerBound) {
                    trace(TCSI::TL_ERROR, "Sensitivity of channel A is to low");
                    failed_ = true;
                }
            } else {
                calibrationState_ = eCS_FineAdjustA;
                trace(TCSI::TL_INFO, "calibrationState set to eCS_FineAdjustA");
            }
            return false;
        case eCS_FineAdjustA:
            if (detected) {
                sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(sensitivityA_));
                calibrationState_ = eCS_CoraseAdjustB;
                trace(TCSI::TL_INFO, "calibrationState set to eCS_CoraseAdjustB");
            } else if (finalSensitivityA_ > kUpperBound) {
                trace(TCSI::TL_ERROR, "Sensitivity of channel A is to high");
                failed_ = true;
            }
            return false;
        case eCS_CoraseAdjustB:
            if (detected) {
                if (finalSensitivityB_ < kLowerBound) {
                    trace(TCSI::TL_ERROR, "Sensitivity of channel B is to low");
                    failed_ = true;
                }
            } else {
                calibrationState_ = eCS_FineAdjustB;
                trace(TCSI::TL_INFO, "calibrationState set to eCS_FineAdjustB");
            }
            return false;
        case eCS_FineAdjustB:
            if (detected) {
                sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(finalSensitivityA_));
                trace(TCSI::TL_INFO, "calibration succeeded");
                return true;
            }
            if (finalSensitivityB_ > kUpperBound) {
                trace(TCSI::TL_ERROR, "Sensitivity of channel B is to high");
                failed_ = true;
            }
            return false;
    }
    TQX_CHECK(false);
    return false;
}

bool CButtonHoleCalibration::isRangeValid() const {
    const auto correction = static_cast<uint32_t>(configuration_->getCalibrationCorrection());
    return finalSensitivityA_ + correction <= kUpperBound && finalSensitivityB_ + correction <= kUpperBound;
}

void CButtonHoleCalibration::storeCalibrationValues() {
    const int32_t correction = configuration_->getCalibrationCorrection();
    const auto unsignedCorrection = static_cast<uint32_t>(correction);
    if (finalSensitivityA_ + unsignedCorrection >= kUpperBound) {
        finalSensitivityA_ = kUpperBound;
    } else {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "increase finalSensitivityA by Offset" << correction;
        finalSensitivityA_ += unsignedCorrection;
    }
    sensitivityAdjust_->setSensitivityA(static_cast<int32_t>(finalSensitivityA_));
    if (finalSensitivityB_ + unsignedCorrection >= kUpperBound) {
        finalSensitivityB_ = kUpperBound;
    } else {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "increase finalSensitivityB by Offset" << correction;
        finalSensitivityB_ += unsignedCorrection;
    }
    sensitivityAdjust_->setSensitivityB(static_cast<int32_t>(finalSensitivityB_));
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "calibration done: values (A, B)" << finalSensitivityA_ << ", " << finalSensitivityB_;
        }
    }
    configuration_->setSensitivityA(static_cast<int32_t>(finalSensitivityA_));
    configuration_->setSensitivityB(static_cast<int32_t>(finalSensitivityB_));
    configuration_->setCalibrationDone(true);

    bool stored = false;
    if (PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance()) {
        PLAI::CAccessSynch synch;
        persistence->storeObject(configuration_, &synch);
        synch.wait();
        stored = synch.isSuccessful();
    }
    if (!stored) {
        // Values that could not be stored are no calibration.
        trace(TCSI::TL_ERROR, "LMS Adjustment-Values not stored");
        sendFailedResponse();
        return;
    }
    channelAParameter_->setDefaultValue(new PARI::CVariant(static_cast<int32_t>(finalSensitivityA_)));
    channelBParameter_->setDefaultValue(new PARI::CVariant(static_cast<int32_t>(finalSensitivityB_)));
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(channelAParameter_.get()));
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(channelBParameter_.get()));
    sendResponse(eTestPassed);
}

void CButtonHoleCalibration::setSearchState(ECalibrationState state, uint32_t sensitivityA, uint32_t sensitivityB,
                                            uint32_t finalA, uint32_t finalB) {
    calibrationState_ = state;
    sensitivityA_ = sensitivityA;
    sensitivityB_ = sensitivityB;
    finalSensitivityA_ = finalA;
    finalSensitivityB_ = finalB;
}

}  // namespace LMSFum
