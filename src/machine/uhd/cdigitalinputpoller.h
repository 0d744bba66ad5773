#pragma once
// Polls a digital input and reports every change.
#include <cstdint>

#include "uhd/cinputpoller.h"

namespace IOPI {
class IDigitalInput;
}

namespace UHD {

class CDigitalInputPoller : public CInputPoller {
public:
    static constexpr const char* kClassName = "UHD::CDigitalInputPoller";

    CDigitalInputPoller(uint32_t pollingRateMs, UHDI::IInputPollerCB* callback, IOPI::IDigitalInput* input,
                        OMThread* thread);
    const char* getClassName() override { return kClassName; }
    // "PollingRate".
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    uint32_t read() override;
    bool differs(uint32_t value) const override { return value != lastValue_; }

private:
    IOPI::IDigitalInput* input_;
};

}  // namespace UHD
