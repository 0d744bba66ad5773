#pragma once
// Polls an analog input with a filter count and reports only changes larger
// than its dead band ("Discriminator") from the last value reported.
#include <cstdint>

#include "uhd/cinputpoller.h"

namespace IOPI {
class IAnalogInput;
}

namespace UHD {

class CAnalogInputPoller : public CInputPoller {
public:
    static constexpr const char* kClassName = "UHD::CAnalogInputPoller";

    CAnalogInputPoller(uint32_t pollingRateMs, uint16_t filterCount, uint32_t discriminator,
                       UHDI::IInputPollerCB* callback, IOPI::IAnalogInput* input, OMThread* thread);
    const char* getClassName() override { return kClassName; }
    // "PollingRate", "FilterCount", "Discriminator".
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    // A filter count of 0 or above 10 is fatal.
    void checkSettings() override;
    uint32_t read() override;
    bool differs(uint32_t value) const override;

private:
    uint32_t discriminator_;
    uint16_t filterCount_;
    IOPI::IAnalogInput* input_;
};

}  // namespace UHD
