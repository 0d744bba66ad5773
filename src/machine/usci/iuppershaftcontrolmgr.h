#pragma once
// The manager of the upper shaft control's strategies: at most one strategy at a
// time, bound to the thread that created it. Reached through a global instance.
#include <cstdint>

class OMThread;

namespace USCI {

class IUpperShaftControl;

class IUpperShaftControlMGR {
public:
    virtual ~IUpperShaftControlMGR() = default;
    // Mode 0 sewing, 1 embroidery, 2 stitch regulator, 3 painting attachment.
    // Null when a strategy exists or the mode has no strategy.
    virtual IUpperShaftControl* create(int32_t mode, OMThread* thread) = 0;
    // The strategy when thread is its owner, null otherwise.
    virtual IUpperShaftControl* get(OMThread* thread) = 0;
    // Not used; its implementation is fatal.
    virtual void reserved() = 0;
    // Destroys the owner's strategy; false when thread is not the owner or none exists.
    virtual bool destroy(OMThread* thread) = 0;

    // Null before setInstance.
    static IUpperShaftControlMGR* getInstance();
    // Fatal on null or when an instance is already set.
    static void setInstance(IUpperShaftControlMGR* instance);
};

}  // namespace USCI
