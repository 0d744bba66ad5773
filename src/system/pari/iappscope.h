#pragma once
// A UI action acting on an application scope: a mask over the catalogue flag
// words (0x04 to 0x20 name factory-reset scopes).
#include <cstdint>

namespace PARI {

class IAppScope {
public:
    virtual ~IAppScope() = default;
    // 0x04 | 0x08.
    virtual int32_t getDefaultScope() { return 12; }
    virtual void setScope(int32_t) {}

protected:
    int32_t scope_ = 0;
};

}  // namespace PARI
