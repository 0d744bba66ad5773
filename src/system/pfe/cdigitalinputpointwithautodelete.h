#pragma once
// "DigitalInputPointWithAutoDelete": the bits of "AutoDeleteMask" latch when
// they are set and read as 1 exactly once; the other bits read as the current
// level. No interrupt is raised.
#include <atomic>
#include <cstdint>

#include "pfe/cdigitalinputpoint.h"

namespace PFE {

class CDigitalInputPointWithAutoDelete : public CDigitalInputPoint {
public:
    const char* getTypeName() const override { return "DigitalInputPointWithAutoDelete"; }
    void bindInputs() override;
    void onValueChanged(double value) override;
    // Brings the value up to date under the network lock, then clears the latch.
    bool getValue(uint32_t& value) override;

private:
    uint32_t mask_ = 0;
    std::atomic<uint32_t> latched_{0};
};

}  // namespace PFE
