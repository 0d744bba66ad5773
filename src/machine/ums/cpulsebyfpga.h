#pragma once
// "UMS_CPulseByFpga": programs the FPGA's pulse generator with the interval
// and the weight and switches its mode output while it pulses.
#include <cstdint>

#include "ums/chammerobserver.h"

namespace IOPI {
class IDigitalOutput;
}

namespace UMS {

class CPulseByFpga : public CHammerObserver::IPulser {
public:
    static constexpr const char* kClassName = "UMS_CPulseByFpga";

    // The generator's count for a time in ms.
    static uint32_t count(uint32_t ms) { return ms * 66000u / 4096u; }

    const char* getClassName() override { return kClassName; }
    // Writes the four register outputs; true when they and the mode output exist.
    bool initialize() override;
    void startPulsing() override;
    void stopPulsing() override;

private:
    IOPI::IDigitalOutput* mode_ = nullptr;
};

}  // namespace UMS
