#pragma once
// "UMS_CPulseByDigitalOut": pulses the digital output named by "DigitalOut"
// between the ends of its range; the drive holds the motor at 0 while it
// pulses.
#include <string>

#include "ums/ctimedpulser.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UMS {

class CPulseByDigitalOut : public CTimedPulser {
public:
    static constexpr const char* kClassName = "UMS_CPulseByDigitalOut";

    const char* getClassName() override { return kClassName; }
    // "DigitalOut", then the common attributes.
    void describeAttributes(SERI::ISerContext& context) override;
    bool initialize() override;
    void startPulsing() override;
    void stopPulsing() override;

protected:
    void setPulse(bool on) override;
    IOPI::IDigitalOutput* lookUp(const std::string& name) const;

    std::string outputName_;
    IOPI::IDigitalOutput* output_ = nullptr;
};

}  // namespace UMS
