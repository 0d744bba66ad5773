#pragma once
// Told about changes of the processor's control inputs or state outputs; an
// observer overrides only the notifications it needs.
#include <cstdint>

namespace USPI {

class IUniversalSewingProcessorParameterObserver {
public:
    virtual ~IUniversalSewingProcessorParameterObserver() = default;
    virtual void notifyChangeRange(int32_t) {}
    virtual void notifyChangeScope(int32_t) {}
    virtual void notifyChangeValue(int32_t) {}
    virtual void notifyEnterScope(int32_t) {}
    virtual void notifyExitScope(int32_t) {}
};

}  // namespace USPI
