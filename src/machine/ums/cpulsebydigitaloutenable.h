#pragma once
// "UMS_CPulseByDigitalOutEnable": the digital pulser with an enable output
// ("Enable") that is set to the upper end of its range while it pulses.
#include <string>

#include "ums/cpulsebydigitalout.h"

namespace UMS {

class CPulseByDigitalOutEnable : public CPulseByDigitalOut {
public:
    static constexpr const char* kClassName = "UMS_CPulseByDigitalOutEnable";

    const char* getClassName() override { return kClassName; }
    // "DigitalOut", "Enable", then the common attributes.
    void describeAttributes(SERI::ISerContext& context) override;
    bool initialize() override;
    void startPulsing() override;
    void stopPulsing() override;

private:
    std::string enableName_;
    IOPI::IDigitalOutput* enable_ = nullptr;
};

}  // namespace UMS
