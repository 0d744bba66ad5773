#pragma once
// The implementation behind a logic device (a card folder, an object-store
// device). Counted: whoever keeps a provider holds one reference.
#include <atomic>
#include <cstdint>
#include <functional>

#include "sddi/ilogicdevicerequest.h"

namespace SDDI {

class ILogicDeviceProvider : public ILogicDeviceRequest {
public:
    // Runs the deletion notice.
    ~ILogicDeviceProvider() override;

    // True while the medium is present.
    virtual bool isAvailable() = 0;

    void addRef();
    // Deletes the provider with its last reference.
    void release();
    uint32_t getRefCount() const { return count_.load(); }

    // Run when the provider is deleted, on the thread that lets go of it last, once nothing of
    // the provider's own is left: its owner learns that no request can reach the provider any
    // more. Set by the owner before it gives up its own reference.
    void setDeletionNotice(std::function<void()> notice) { deletionNotice_ = std::move(notice); }

private:
    std::atomic<uint32_t> count_{0};
    std::function<void()> deletionNotice_;
};

}  // namespace SDDI
