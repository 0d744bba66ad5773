/*
 * Turns raw slider readings into a calibrated value for the sensor and a percentage for parameter
 * listeners. initialize looks up the analog input and builds a poller on it; from then on the
 * poller calls back into onInputChanged, which calibrates, filters small changes and reports.
 * Without the I/O point there is neither input nor poller, so one full value is reported and
 * starting or stopping does nothing.
 */
#include "mssom2/cstartstopsensorobserver.h"

#include "fatal/assertionfailed.h"
#include "mssom2/mssom2trace.h"
#include "iopi/ianaloginput.h"
#include "iopi/iiopointmgr.h"
#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/cvariant.h"
#include "uhd/canaloginputpoller.h"

namespace MSSOM2 {

CManualSpeedSensor::CStartStopSensorObserver::CStartStopSensorObserver(CManualSpeedSensor* sensor, OMThread* thread)
    : thread_(thread), sensor_(sensor) {}

CManualSpeedSensor::CStartStopSensorObserver::~CStartStopSensorObserver() {
    // A poller in any state but these two is let go without being deleted; otherwise the
    // unique_ptr would delete it here.
    if (poller_ && poller_->getState() != UHD::CInputPoller::Deinitialized &&
        poller_->getState() != UHD::CInputPoller::NotStarted) {
        (void)poller_.release();
    }
}

// Cuts the corrections off both ends of the range and stretches what is left. With low 0, high 100
// and both corrections 10 the bounds are 10 and 90: a reading of 50 gives 40 * 100 / 80 = 50, 5
// gives 0, and 95 gives 8500 / 80 = 106, capped to 100.
uint32_t CManualSpeedSensor::CStartStopSensorObserver::calibrate(uint32_t r, uint32_t low, uint32_t high, uint32_t m,
                                                                 uint32_t bigM) {
    const uint32_t lowerBound = m + low;
    const uint32_t upperBound = high - bigM;
    if (r < lowerBound) return low;
    // The comparison comes first because the unsigned subtraction would wrap to a huge number.
    const uint32_t d = r < low + lowerBound ? 0 : r - low - lowerBound;
    uint32_t v = d * (high - low);
    // Equal bounds would divide by zero, so the product then stays undivided and only the cap
    // below limits it.
    if (upperBound - lowerBound != 0) v /= upperBound - lowerBound;
    return v > high ? high : v;
}

void CManualSpeedSensor::CStartStopSensorObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    TQX_CHECK_AS(points != nullptr, kFatalSource);
    // The emulated machine has no slider: the slider then counts as full.
    if (!points->existsIOPoint(kSliderPoint)) {
        // The 100 matches the range of 0 to 100 that the getters report while there is no input.
        sensor_->onSliderValue(100);
        publish(100);
        return;
    }
    input_ = IOPI::IAnalogInput::fromIOPoint(points->getIOPoint(kSliderPoint));
    TQX_CHECK_AS(input_ != nullptr, kFatalSource);
    // The input is initialised and started before the poller that reads it is built.
    input_->initialize();
    input_->start();
    // The polling rate is taken over here, so setPollingRate has to be called before initialize.
    poller_ = std::make_unique<UHD::CAnalogInputPoller>(pollingRate_, filterCount_, 0, this, input_, thread_);
    poller_->doInitialize(token);
}

void CManualSpeedSensor::CStartStopSensorObserver::deinitialize(SYMI::CConfirmationTokenPtr token) {
    if (poller_) poller_->deinitialize(token);
}

void CManualSpeedSensor::CStartStopSensorObserver::startPolling() {
    if (poller_) poller_->start();
}

void CManualSpeedSensor::CStartStopSensorObserver::stopPolling() {
    if (poller_) poller_->stop();
}

uint32_t CManualSpeedSensor::CStartStopSensorObserver::getRangeMax() const {
    return input_ != nullptr ? input_->getRangeMax() : 100;
}
uint32_t CManualSpeedSensor::CStartStopSensorObserver::getRangeMin() const {
    return input_ != nullptr ? input_->getRangeMin() : 0;
}

// A missing packer, a missing parameter or a value that is not numeric counts as a correction of
// 0, which leaves that end of the range uncut.
uint32_t CManualSpeedSensor::CStartStopSensorObserver::correction(int32_t id) const {
    if (packer_ == nullptr) return 0;
    MMU::CRcPtrConst<PARI::CParameter> parameter = packer_->getParameterConst(id);
    if (parameter.isNull()) return 0;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->isNumeric() ? static_cast<uint32_t>(value->asLong()) : 0;
}

void CManualSpeedSensor::CStartStopSensorObserver::publish(uint32_t percent) {
    send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(kSliderParameter, new PARI::CVariant(static_cast<int32_t>(percent)),
                             new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{100}))));
}

// The sensor gets the calibrated value in input units, the listeners get it as a share of the
// maximum: with a maximum of 1000, a value of 500 is published as 50.
void CManualSpeedSensor::CStartStopSensorObserver::onInputChanged(uint32_t raw) {
    const uint32_t high = getRangeMax();
    const uint32_t c =
        calibrate(raw, getRangeMin(), high, correction(kMinCorrectionParameter), correction(kMaxCorrectionParameter));
    const uint32_t percent = high != 0 ? c * 100 / high : 0;
    // For a stored value of at least 3, changes of up to 3 are dropped: after 50, the values 47 to
    // 53 are ignored while 46 and 54 pass.
    if (!(c < lastValue_ - 3) && !(c > lastValue_ + 3)) return;
    sensor_->onSliderValue(c);
    publish(percent);
    // Stored only when reported, so a slow drift adds up against the last reported value: 50, 52,
    // 54 reports the 54.
    lastValue_ = c;
}

}  // namespace MSSOM2
