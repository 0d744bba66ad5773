#pragma once
// Polls the digital input that is on while a foot control is plugged in and
// tells the sensor each change.
#include <cstdint>
#include <memory>
#include <string>

#include "mssom2/cmanualspeedsensor.h"
#include "uhdi/iinputpollercb.h"

namespace IOPI {
class IDigitalInput;
}
namespace UHD {
class CDigitalInputPoller;
}

namespace MSSOM2 {

class CManualSpeedSensor::CFootControlConnectObserver : public UHDI::IInputPollerCB {
public:
    CFootControlConnectObserver(CManualSpeedSensor* sensor, OMThread* thread);
    ~CFootControlConnectObserver() override;

    // The point of that name as a digital input, started; false (Error trace)
    // when there is none.
    bool setIOPoint(const std::string& name);
    void setPollingRate(uint32_t ms) { pollingRate_ = ms; }
    // Creates the poller (it confirms the phase when ready) and reads the input once.
    void initialize(SYMI::CConfirmationTokenPtr token);
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    void startPolling();
    void stopPolling();
    void onInputChanged(uint32_t value) override;

    bool isConnected() const { return connected_; }

private:
    bool connected_ = false;
    uint32_t pollingRate_ = 0;
    OMThread* thread_;
    std::unique_ptr<UHD::CDigitalInputPoller> poller_;
    CManualSpeedSensor* sensor_;
    IOPI::IDigitalInput* input_ = nullptr;
};

}  // namespace MSSOM2
