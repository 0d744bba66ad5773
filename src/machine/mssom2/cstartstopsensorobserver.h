/*
 * Declares the observer as both the callback of an input poller and a sender of parameter changes.
 * The rate is set before initialize, which builds the poller; startPolling and stopPolling then
 * switch it, and deinitialize comes before destruction. The sensor, thread, packer and input are
 * plain pointers that are not deleted here, while the poller is owned.
 */
#pragma once
// Polls the speed slider "aiSsuSlider", calibrates its value and publishes
// "TQX_SSU_SLIDER_POS". Without the point the slider counts as full (100).
#include <cstdint>
#include <memory>

#include "mssom2/cmanualspeedsensor.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "uhdi/iinputpollercb.h"

namespace IOPI {
class IAnalogInput;
}
namespace UHD {
class CAnalogInputPoller;
}

namespace MSSOM2 {

class CManualSpeedSensor::CStartStopSensorObserver
    : public UHDI::IInputPollerCB,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kSliderPoint = "aiSsuSlider";
    static constexpr int32_t kSliderParameter = PARI::TQX_SSU_SLIDER_POS;
    static constexpr int32_t kMinCorrectionParameter = PARI::SRC_CALIBRATION_SSU_MIN_VALUE_CORRECTION;
    static constexpr int32_t kMaxCorrectionParameter = PARI::SRC_CALIBRATION_SSU_MAX_VALUE_CORRECTION;

    CStartStopSensorObserver(CManualSpeedSensor* sensor, OMThread* thread);
    ~CStartStopSensorObserver() override;

    // r calibrated into [low, high] with the corrections m and M.
    static uint32_t calibrate(uint32_t r, uint32_t low, uint32_t high, uint32_t m, uint32_t bigM);

    void initialize(SYMI::CConfirmationTokenPtr token);
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    // Only stores the rate; a poller that already exists keeps the one it was built with.
    void setPollingRate(uint32_t ms) { pollingRate_ = ms; }
    // May stay unset, in which case both corrections are 0.
    void setPacker(PARI::CParamSetPacker* packer) { packer_ = packer; }
    void startPolling();
    void stopPolling();
    uint32_t getRangeMax() const;
    uint32_t getRangeMin() const;
    void onInputChanged(uint32_t value) override;

private:
    uint32_t correction(int32_t id) const;
    void publish(uint32_t percent);

    uint16_t filterCount_ = 5;
    // The last calibrated value given to the sensor by onInputChanged, in input units and not in
    // percent.
    uint32_t lastValue_ = 0;
    uint32_t pollingRate_ = 0;
    OMThread* thread_;
    // Null until initialize finds the slider's point, and null for good without it.
    std::unique_ptr<UHD::CAnalogInputPoller> poller_;
    CManualSpeedSensor* sensor_;
    PARI::CParamSetPacker* packer_ = nullptr;
    // Null selects the fallback range of 0 to 100.
    IOPI::IAnalogInput* input_ = nullptr;
};

}  // namespace MSSOM2
