#pragma once

namespace SERI {

// Told by a string buffer when its target string has reached its threshold.
class IStringBufferCB {
public:
    virtual ~IStringBufferCB() = default;
    virtual void onBufferFull() = 0;
};

}  // namespace SERI
