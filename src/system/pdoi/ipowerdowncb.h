#pragma once
// Told on power-down, in ascending order of its power-down priority.
#include <cstdint>

class OMThread;

namespace PDOI {

class IPowerDownCB {
public:
    virtual ~IPowerDownCB() = default;
    virtual uint32_t getPriority() const { return 4; }
    virtual OMThread* getThread() const = 0;
    // Called on the observer's thread; returns promptly.
    virtual void onPowerDown() = 0;
};

}  // namespace PDOI
