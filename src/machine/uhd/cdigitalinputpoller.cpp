#include "uhd/cdigitalinputpoller.h"

#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "seri/attributes.h"

namespace UHD {

CDigitalInputPoller::CDigitalInputPoller(uint32_t pollingRateMs, UHDI::IInputPollerCB* callback,
                                         IOPI::IDigitalInput* input, OMThread* thread)
    : CInputPoller("CDigitalInputPoller", pollingRateMs, callback, input, thread), input_(input) {}

void CDigitalInputPoller::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PollingRate", pollingRate_);
}

uint32_t CDigitalInputPoller::read() {
    uint32_t value = 0;
    TQX_CHECK(input_->getValue(value));
    return value;
}

}  // namespace UHD
