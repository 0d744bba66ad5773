#pragma once
// The callback of a virtual function. Every implementer keeps the delegator
// index in a field of its own, 0 at construction; only the key-code handler
// writes it.
#include <cstdint>

namespace VFM {

class IVirtualFunctionCB {
public:
    virtual ~IVirtualFunctionCB() = default;
    // The virtual function has fired.
    virtual bool execute() = 0;
    // 0 when never registered, else the 1-based position of its delegator.
    virtual int32_t getDelegatorIndex() = 0;
    virtual void setDelegatorIndex(int32_t index) = 0;
};

}  // namespace VFM
