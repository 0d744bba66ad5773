#pragma once
// The mode master's callback, called by the system manager on its own thread.
#include <cstdint>

namespace SYMI {

class IChangeRunModeCB {
public:
    virtual ~IChangeRunModeCB() = default;
    virtual void onChangeRefused() = 0;
    virtual void onInitializationDone() = 0;
    virtual void onRunModeSet(int32_t runMode, int32_t subMode) {
        (void)runMode;
        (void)subMode;
    }
};

}  // namespace SYMI
