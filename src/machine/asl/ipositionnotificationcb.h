#pragma once
// Told when the main shaft enters the window of a position notification.
#include <cstdint>

namespace ASL {

class IPositionNotificationCB {
public:
    virtual ~IPositionNotificationCB() = default;
    virtual void onPositionReached(uint16_t id) = 0;
};

}  // namespace ASL
