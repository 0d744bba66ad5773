#include "mssom2/cfootcontrolsensorobserver.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "framework/ommainthread.h"
#include "iopi/ianaloginput.h"
#include "iopi/iiopointmgr.h"
#include "mssom2/mssom2events.h"
#include "mssom2/mssom2trace.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "uhd/canaloginputpoller.h"

namespace MSSOM2 {

CManualSpeedSensor::CFootControlSensorObserver::CFootControlSensorObserver(CManualSpeedSensor* sensor, OMThread* thread)
    : OMReactive(thread), sensor_(sensor) {
    using C = CFootControlSensorObserver;
    auto idle = chart_.leaf("idle");
    auto waitUSS = chart_.leaf("waitUSS");
    auto securityActive = [](C&) { return USSI::CMsgUSSState::getLastActive(); };
    chart_.on<toPressFC_CFootControlSensorObserver_Event>(idle).guard(securityActive).action(&C::forward);
    chart_.on<toPressFC_CFootControlSensorObserver_Event>(idle).to(waitUSS);
    chart_.on<toReleaseFC_CFootControlSensorObserver_Event>(idle).action(&C::forward).to(idle);
    chart_.on<toUSSActive_CFootControlSensorObserver_Event>(waitUSS).guard(securityActive).action(&C::forward).to(idle);
    chart_.on<toReleaseFC_CFootControlSensorObserver_Event>(waitUSS).action(&C::forward).to(idle);
    setRootState(chart_.getRoot());
}

CManualSpeedSensor::CFootControlSensorObserver::~CFootControlSensorObserver() {
    if (poller_ && poller_->getState() != UHD::CInputPoller::Deinitialized &&
        poller_->getState() != UHD::CInputPoller::NotStarted) {
        (void)poller_.release();
    }
    if (OMThread* thread = OMReactive::getThread()) thread->cancelEvents(this);
    setRootState(nullptr);
}

uint32_t CManualSpeedSensor::CFootControlSensorObserver::speedValue(const CRanges& ranges, uint32_t raw, uint32_t low,
                                                                    uint32_t high) {
    const uint32_t f4 = ranges.range4ForwardMin;
    const uint32_t f5 = ranges.range5ForwardPercentage;
    const uint32_t v = raw < f4 ? f4 : raw;
    const uint32_t d = v < low + f4 ? 0 : v - low - f4;
    if (f5 <= f4) return 0;  // never from a read configuration (read falls back to the defaults)
    const uint32_t s = d * (high - low) / (f5 - f4);
    return s > high ? high : s;
}

CManualSpeedSensor::CFootControlSensorObserver::CReading CManualSpeedSensor::CFootControlSensorObserver::classify(
    const CRanges& ranges, uint32_t raw, uint32_t low, uint32_t high) {
    if (raw >= ranges.range3Undefined) {
        const uint32_t value = speedValue(ranges, raw, low, high);
        const int32_t position = high != 0 ? static_cast<int32_t>(value * 100 / high) : 0;
        return {CManualSpeedSensor::Forward, value, true, position};
    }
    if (raw < ranges.range0Inactive) return {CManualSpeedSensor::Inactive, 0, true, 0};
    if (raw < ranges.range1Undefined) return {CManualSpeedSensor::Undefined, raw, false, 0};
    if (raw < ranges.range2Backward) return {CManualSpeedSensor::Kickback, 0, true, -1};
    return {CManualSpeedSensor::Undefined, 0, false, 0};
}

bool CManualSpeedSensor::CFootControlSensorObserver::setIOPoint(const std::string& name) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IIOPoint* point = points != nullptr ? points->getIOPoint(name) : nullptr;
    input_ = IOPI::IAnalogInput::fromIOPoint(point);
    if (input_ == nullptr) {
        trace(TCSI::TL_ERROR, "IOPointFootControl '" + name + "' is no analog input: the pedal is not read");
        return false;
    }
    return true;
}

void CManualSpeedSensor::CFootControlSensorObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    if (input_ != nullptr) {
        input_->initialize();
        input_->start();
        poller_ = std::make_unique<UHD::CAnalogInputPoller>(pollingRate_, filterCount_, 0, this, input_,
                                                            OMReactive::getThread());
        poller_->doInitialize(token);
    }
    TQX_CHECK_AS(startBehavior(), kFatalSource);
}

void CManualSpeedSensor::CFootControlSensorObserver::deinitialize(SYMI::CConfirmationTokenPtr token) {
    if (poller_) poller_->deinitialize(token);
}

bool CManualSpeedSensor::CFootControlSensorObserver::startBehavior() {
    TQX_CHECK_AS(OMReactive::getThread() != nullptr && OMReactive::getThread() != OMMainThread::instance(false),
                 kFatalSource);
    return OMReactive::startBehavior();
}

void CManualSpeedSensor::CFootControlSensorObserver::startPolling() {
    if (poller_) poller_->start();
}

void CManualSpeedSensor::CFootControlSensorObserver::stopPolling() {
    lastRange_ = CManualSpeedSensor::NotReported;
    if (poller_) poller_->stop();
}

uint32_t CManualSpeedSensor::CFootControlSensorObserver::getRangeMax() const {
    return input_ != nullptr ? input_->getRangeMax() : 255;
}
uint32_t CManualSpeedSensor::CFootControlSensorObserver::getRangeMin() const {
    return input_ != nullptr ? input_->getRangeMin() : 0;
}

bool CManualSpeedSensor::CFootControlSensorObserver::isWaitingForSecurity() const {
    const OMChartState* waitUSS = chart_.find("waitUSS");
    return waitUSS != nullptr && waitUSS->getState()->isActive();
}

void CManualSpeedSensor::CFootControlSensorObserver::onInputChanged(uint32_t raw) {
    const CReading reading = classify(ranges_, raw, getRangeMin(), getRangeMax());
    if (reading.published) {
        CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
            new PARI::CParameter(kPositionParameter, new PARI::CVariant(reading.position),
                                 new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{100}))));
    }
    if (reading.range == lastRange_ && reading.value == lastValue_) return;
    lastRange_ = reading.range;
    lastValue_ = reading.value;
    if (trace.isEnabled(TCSI::TL_INFO)) {
        trace(TCSI::TL_INFO, "FCS value: " + std::to_string(reading.value) +
                                 " range: " + std::to_string(reading.range) + "(" + std::to_string(raw) + ")");
    }
    if (reading.range == CManualSpeedSensor::Inactive) {
        dispatchNow<toReleaseFC_CFootControlSensorObserver_Event>();
    } else {
        dispatchNow<toPressFC_CFootControlSensorObserver_Event>();
    }
}

void CManualSpeedSensor::CFootControlSensorObserver::onMsgUSSState(const USSI::CMsgUSSState& message) {
    if (message.getActive()) dispatchNow<toUSSActive_CFootControlSensorObserver_Event>();
}

void CManualSpeedSensor::CFootControlSensorObserver::forward() { sensor_->onFootControlRange(lastValue_, lastRange_); }

SERI::IInputStreamer& CManualSpeedSensor::CFootControlSensorObserver::read(SERI::IInputStreamer& streamer) {
    IComplexType::read(streamer);
    if (ranges_.range5ForwardPercentage <= ranges_.range4ForwardMin) {
        trace(TCSI::TL_ERROR, "MSS_FootControlSensorObserver: Range5ForwardPercentage " +
                                  std::to_string(ranges_.range5ForwardPercentage) + " is not above Range4ForwardMin " +
                                  std::to_string(ranges_.range4ForwardMin) + "; the defaults are used");
        ranges_ = CRanges{};
    }
    if (filterCount_ == 0 || filterCount_ > 10) {
        trace(TCSI::TL_ERROR, "MSS_FootControlSensorObserver: FilterCount " + std::to_string(filterCount_) +
                                  " is not within 1 to 10; 5 is used");
        filterCount_ = 5;
    }
    return streamer;
}

void CManualSpeedSensor::CFootControlSensorObserver::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Range0Inactive", ranges_.range0Inactive, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Range1Undefined", ranges_.range1Undefined, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Range2Backward", ranges_.range2Backward, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Range3Undefined", ranges_.range3Undefined, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Range4ForwardMin", ranges_.range4ForwardMin, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Range5ForwardPercentage", ranges_.range5ForwardPercentage, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "FilterCount", filterCount_, SERI::kMayBeLeftOut);
}

}  // namespace MSSOM2
