#include "mssom2/cfootcontrolconnectobserver.h"

#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "mssom2/mssom2trace.h"
#include "uhd/cdigitalinputpoller.h"

namespace MSSOM2 {

CManualSpeedSensor::CFootControlConnectObserver::CFootControlConnectObserver(CManualSpeedSensor* sensor,
                                                                             OMThread* thread)
    : thread_(thread), sensor_(sensor) {}

CManualSpeedSensor::CFootControlConnectObserver::~CFootControlConnectObserver() {
    // A poller still polling cannot go: it is left to the end of the process.
    if (poller_ && poller_->getState() != UHD::CInputPoller::Deinitialized &&
        poller_->getState() != UHD::CInputPoller::NotStarted) {
        (void)poller_.release();
    }
}

bool CManualSpeedSensor::CFootControlConnectObserver::setIOPoint(const std::string& name) {
    IOPI::IIOPointMGR* points = IOPI::IIOPointMGR::getInstance();
    IOPI::IIOPoint* point = points != nullptr ? points->getIOPoint(name) : nullptr;
    input_ = IOPI::IDigitalInput::fromIOPoint(point);
    if (input_ == nullptr) {
        trace(TCSI::TL_ERROR, "IOPointFCConnect '" + name + "' is no digital input: no foot control is seen");
        return false;
    }
    input_->initialize();
    return input_->start();
}

void CManualSpeedSensor::CFootControlConnectObserver::initialize(SYMI::CConfirmationTokenPtr token) {
    if (input_ == nullptr) return;
    poller_ = std::make_unique<UHD::CDigitalInputPoller>(pollingRate_, this, input_, thread_);
    poller_->doInitialize(token);
    uint32_t value = 0;
    if (input_->getValue(value)) connected_ = value != 0;
}

void CManualSpeedSensor::CFootControlConnectObserver::deinitialize(SYMI::CConfirmationTokenPtr token) {
    if (poller_) poller_->deinitialize(token);
}

void CManualSpeedSensor::CFootControlConnectObserver::startPolling() {
    if (poller_) poller_->start();
}

void CManualSpeedSensor::CFootControlConnectObserver::stopPolling() {
    if (poller_) poller_->stop();
}

void CManualSpeedSensor::CFootControlConnectObserver::onInputChanged(uint32_t value) {
    connected_ = value != 0;
    sensor_->onFootControlConnection(connected_);
}

}  // namespace MSSOM2
