/*
 * Supplies the analogue part of an input poller: a filtered reading and the test whether it has
 * moved far enough from the last value.
 */
#include "uhd/canaloginputpoller.h"

#include "fatal/assertionfailed.h"
#include "iopi/ianaloginput.h"
#include "seri/attributes.h"

namespace UHD {

CAnalogInputPoller::CAnalogInputPoller(uint32_t pollingRateMs, uint16_t filterCount, uint32_t discriminator,
                                       UHDI::IInputPollerCB* callback, IOPI::IAnalogInput* input, OMThread* thread)
    : CInputPoller("CAnalogInputPoller", pollingRateMs, callback, input, thread),
      discriminator_(discriminator),
      filterCount_(filterCount),
      input_(input) {}

void CAnalogInputPoller::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PollingRate", pollingRate_);
    SERI::addAttribute(context, "FilterCount", filterCount_);
    SERI::addAttribute(context, "Discriminator", discriminator_);
}

// The filter count must lie between 1 and 10; anything else fails the check.
void CAnalogInputPoller::checkSettings() { TQX_CHECK(filterCount_ != 0 && filterCount_ <= 10); }

uint32_t CAnalogInputPoller::read() {
    uint32_t value = 0;
    TQX_CHECK(input_->getValue(value, filterCount_));
    return value;
}

bool CAnalogInputPoller::differs(uint32_t value) const {
    // Subtracts the smaller from the larger, as unsigned values would wrap. With a last value of
    // 100 and a discriminator of 5, 105 does not differ, but 106 and 94 do.
    const uint32_t difference = value > lastValue_ ? value - lastValue_ : lastValue_ - value;
    return difference > discriminator_;
}

}  // namespace UHD
