/*
 * Turns raw motor current readings into milliamperes and uses them in two ways. Each timer tick
 * reads the input and calls processCurrentSample, which hands the single reading to the statechart
 * as an over-current or normal event, and uses the average of the last ten for publishing and for
 * the power evaluator. The chart waits out short peaks in warmUp, raises the block on its timeout
 * and returns to idle through coolDown. initialize comes after the settings are loaded, as it
 * starts the chart and the timer.
 */
#include "ums/ccurrentobserver.h"

#include "exmi/ctqx_maindriveblocked.h"
#include "exmi/iexmmgr.h"
#include "fatal/assertionfailed.h"
#include "iopi/ianaloginput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "seri/attributes.h"
#include "ums/cdrive.h"
#include "ums/cpowerevaluator.h"
#include "ums/umsevents.h"
#include "ums/umstrace.h"

namespace UMS {

CCurrentObserver::CCurrentObserver(CDrive* drive, OMThread* thread)
    : OMReactive(thread),
      drive_(drive),
      adc_("Current (ADC)", trace.source(), 0),
      adcMV_("Current (ADC mV)", trace.source(), 0),
      milliAmperes_("Current (mA)", trace.source(), 0) {
    using C = CCurrentObserver;
    auto idleState = chart_.leaf("idle").tag(idle);
    auto warmUpState = chart_.leaf("warmUp").tag(warmUp).timeout([](C& o) { return o.warmUpTimeMs_; });
    auto exception = chart_.orState("overCurrentException");
    auto overCurrentState = chart_.leaf("overCurrent", exception).tag(overCurrent);
    auto coolDownState =
        chart_.leaf("coolDown", exception).tag(coolDown).timeout([](C& o) { return o.coolDownTimeMs_; });
    chart_.on<toOverCurrent_CCurrentObserver_Event>(idleState).to(warmUpState);
    // One normal sample in warmUp goes back to idle, so the block needs the samples to stay above
    // the threshold for 3000 ms by default.
    chart_.on<toCurrentOk_CCurrentObserver_Event>(warmUpState).to(idleState);
    chart_.onTimeout(warmUpState).action(&C::raiseBlock).to(overCurrentState);
    // No target state is given: a drive start during the exception raises the block again and
    // leaves overCurrent or coolDown as it is.
    chart_.on<toStartDrive_CCurrentObserver_Event>(exception).action(&C::raiseBlock);
    chart_.on<toCurrentOk_CCurrentObserver_Event>(overCurrentState).to(coolDownState);
    chart_.onTimeout(coolDownState).to(idleState);
    // A new peak drops the cool-down time reached so far; the next normal sample starts the 6000
    // ms default again.
    chart_.on<toOverCurrent_CCurrentObserver_Event>(coolDownState).to(overCurrentState);
    setRootState(chart_.getRoot());
}

CCurrentObserver::~CCurrentObserver() {
    // The timer stops first because a tick would use the evaluator and the chart released below.
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    evaluator_.reset();
    setRootState(nullptr);
}

void CCurrentObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "OverCurrentFastMA", overCurrentFastMA_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "OverCurrentSlowMA", overCurrentSlowMA_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "WarmUpTimeMs", warmUpTimeMs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "FactorM", factorM_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "OffsetFastMA", offsetFastMA_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "OffsetSlowMA", offsetSlowMA_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "ReferenceVoltageMV", referenceVoltageMV_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "CoolDownTimeMs", coolDownTimeMs_, SERI::kMayBeLeftOut);
    if (evaluator_) SERI::addComplexAttribute(context, "PowerEvaluator", evaluator_.get());
}

bool CCurrentObserver::createPowerEvaluator() {
    evaluator_ = std::make_unique<CPowerEvaluator>();
    return true;
}

bool CCurrentObserver::readConfiguration() {
    PLAI::IPersistenceMGR* persistence = PLAI::IPersistenceMGR::getInstance();
    return persistence != nullptr && persistence->loadObject(*this);
}

void CCurrentObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    if (points != nullptr && points->existsIOPoint("aiMainMotorCurrent")) {
        input_ = IOPI::IAnalogInput::fromIOPoint(points->getIOPoint("aiMainMotorCurrent"));
    }
    if (input_ != nullptr) {
        input_->initialize();
        input_->start();
    }
    // Without the point, or with no range to divide by, nothing is sampled.
    sampling_ = input_ != nullptr && input_->getRangeMax() != 0;
    if (!sampling_)
        trace(TCSI::TL_WARNING, "CCurrentObserver: no aiMainMotorCurrent with a range, current not sampled");
    if (!startBehavior()) token->confirmFailed();
    for (int32_t& slot : ring_) slot = 0;
    ringIndex_ = 0;
    if (evaluator_) evaluator_->restart(0);
    // Started last, so the first tick finds the chart started and the ring empty.
    if (sampling_) startPeriodic(kSlowMs);
}

void CCurrentObserver::onMsgTimer(const MSGI::CMsgTimer&) {
    if (!sampling_) return;
    uint32_t raw = 0;
    TQX_CHECK(input_->getValue(raw, 5));
    processCurrentSample(static_cast<int32_t>(raw));
}

void CCurrentObserver::processCurrentSample(int32_t raw) {
    int32_t offset = offsetFastMA_;
    int32_t threshold = overCurrentFastMA_;
    // While the drive reports low speed with low current, the slow offset and threshold apply. The
    // ring keeps raw values, so the whole average is converted with the offset in force now.
    if (drive_ != nullptr && drive_->isLowSpeedLowCurrent()) {
        offset = offsetSlowMA_;
        threshold = overCurrentSlowMA_;
    }
    ring_[ringIndex_] = raw;
    ringIndex_ = (ringIndex_ + 1) % kRingSize;
    int32_t sum = 0;
    for (int32_t slot : ring_) sum += slot;
    const int32_t avgRaw = sum / kRingSize;
    // The fallback of 1 avoids a division by zero when this is called directly, without a usable
    // input.
    const int32_t rangeMax =
        input_ != nullptr && input_->getRangeMax() != 0 ? static_cast<int32_t>(input_->getRangeMax()) : 1;
    const int32_t avgMV = avgRaw * referenceVoltageMV_ / rangeMax;
    const int32_t avgMA = factorM_ * avgMV / 1000 + offset;
    const int32_t mV = raw * referenceVoltageMV_ / rangeMax;
    // The default factor is negative, so less voltage means more current: 1000 mV gives -3746 +
    // 8802 = 5056 mA, and 900 mV gives 5431 mA, which is above the fast limit of 5200.
    lastCurrent_ = factorM_ * mV / 1000 + offset;
    adc_.setValue(raw);
    adcMV_.setValue(mV);
    milliAmperes_.setValue(lastCurrent_);
    if (lastCurrent_ > threshold) {
        dispatchNow<toOverCurrent_CCurrentObserver_Event>();
    } else {
        dispatchNow<toCurrentOk_CCurrentObserver_Event>();
    }
    // A 50 mA dead band limits the messages: after 1000 was published, 1050 is held back and 1051
    // goes out.
    if (avgMA > lastPublished_ + 50 || avgMA < lastPublished_ - 50) {
        lastPublished_ = avgMA;
        CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(kCurrentId, new PARI::CVariant(avgMA), new PARI::CVariant(int32_t{0}),
                                 new PARI::CVariant(int32_t{10000}))));
    }
    // Gets the last published value, so changes inside the dead band do not reach the power
    // either.
    if (evaluator_) evaluator_->addCurrent(lastPublished_);
}

void CCurrentObserver::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    if (message.getState() == 1) dispatchNow<toStartDrive_CCurrentObserver_Event>();
}

void CCurrentObserver::onMsgUMSOverCurrentControl(const UMSI::CMsgUMSOverCurrentControl& message) {
    if (!sampling_) return;
    MSGI::CMsgTimer::CMsgTimerReceiver::stop();
    // The ring still holds ten samples, so the average spans about 100 ms in fast mode and one
    // second in slow mode.
    startPeriodic(message.getStart() ? kFastMs : kSlowMs);
}

void CCurrentObserver::raiseBlock() {
    // Without an exception manager the condition item and the trace still report the block.
    if (EXMI::IExmMGR* exceptions = EXMI::IExmMGR::instance()) {
        exceptions->throwException(new EXMI::CTQX_MainDriveBlocked("Current overflow or Overheat"));
    }
    CMsgCCVConditionItemStateChangedSender::send(kMainDriveUnblocked, false, false);
    trace(TCSI::TL_ERROR, "Main Motor Blocked: Current overflow or Overheat");
}

}  // namespace UMS
