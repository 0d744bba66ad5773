#pragma once
// A client told when a state delimited by two virtual functions is entered
// and left; function id: the virtual function that caused the change.
#include <cstdint>

namespace VFM {

class IStateObserver {
public:
    virtual ~IStateObserver() = default;
    virtual void onStateEntered(int32_t functionId) = 0;
    virtual void onStateExited(int32_t functionId) = 0;
};

}  // namespace VFM
