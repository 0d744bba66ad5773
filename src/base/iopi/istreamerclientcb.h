#pragma once
// Told when a device transfer is done.
#include <cstdint>

namespace IOPI {

class IStreamerClientCB {
public:
    virtual ~IStreamerClientCB() = default;
    virtual void onError(int32_t code) = 0;
    virtual void onReadDone() = 0;
    virtual void onWriteDone() = 0;
};

}  // namespace IOPI
