#pragma once
// The implementation behind a logic device (a card folder, an object-store
// device). Counted: whoever keeps a provider holds one reference.
#include <atomic>
#include <cstdint>

#include "sddi/ilogicdevicerequest.h"

namespace SDDI {

class ILogicDeviceProvider : public ILogicDeviceRequest {
public:
    // True while the medium is present.
    virtual bool isAvailable() = 0;

    void addRef();
    // Deletes the provider with its last reference.
    void release();
    uint32_t getRefCount() const { return count_.load(); }

private:
    std::atomic<uint32_t> count_{0};
};

}  // namespace SDDI
