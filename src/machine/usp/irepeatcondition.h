#pragma once
// Decides how often an element is sewn; shared through counted pointers.
#include <cstdint>

namespace USP {

class IRepeatCondition {
public:
    virtual ~IRepeatCondition() = default;
    virtual bool advance() = 0;
    virtual bool checkLength(double length) = 0;
    virtual bool isFulfilled() = 0;
    virtual void restart() = 0;
    // Writes its own state to the trace.
    virtual void trace() = 0;

    void addRef() { ++useCount_; }
    void release() {
        if (--useCount_ == 0) delete this;
    }

private:
    uint16_t useCount_ = 0;
};

}  // namespace USP
