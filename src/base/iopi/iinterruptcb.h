#pragma once
// Told by a point about changes; called on the point's thread.
#include <cstdint>

namespace IOPI {

class IInterruptCB {
public:
    virtual ~IInterruptCB() = default;
    // An event with a value and a flag (machine position: the armed position
    // just passed, and true when the shaft moved forwards).
    virtual void onInterruptData(int32_t /*value*/, bool /*flag*/) {}
    // An event without data (input changed, motion done).
    virtual void onInterrupt() = 0;
};

}  // namespace IOPI
