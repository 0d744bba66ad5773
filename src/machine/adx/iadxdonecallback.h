#pragma once
// Told by a command that it has ended (on any thread). serial is the command's.
#include <cstdint>

namespace ADX {

class IAdxDoneCallback {
public:
    virtual ~IAdxDoneCallback() = default;
    virtual void onCommandDone(bool success, uint32_t serial) = 0;
};

}  // namespace ADX
