#pragma once
// "UMS_CPulseByBrake": pulses the main motor's brake "doMainMotorBrake".
#include "ums/ctimedpulser.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UMS {

class CPulseByBrake : public CTimedPulser {
public:
    static constexpr const char* kClassName = "UMS_CPulseByBrake";

    const char* getClassName() override { return kClassName; }
    bool initialize() override;
    void startPulsing() override;
    void stopPulsing() override;

protected:
    void setPulse(bool on) override;

private:
    IOPI::IDigitalOutput* brake_ = nullptr;
};

}  // namespace UMS
