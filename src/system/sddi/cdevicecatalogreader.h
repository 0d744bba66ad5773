#pragma once
// Reads the object behind one catalogue entry; each device supplies its own.
// Counted by CRcPtr, deleted with its last reference.
#include <atomic>
#include <cstdint>

#include "mmu/crcptr.h"
#include "seri/icomplextype.h"

namespace SDDI {

class CDeviceCatalogReader : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CDeviceCatalogReader"; }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Fills the object from the entry; true on success.
    virtual bool readObject(SERI::ISerializable& object) = 0;
    // Hands a plain object the entry's stored bytes unchanged, whatever format
    // its name selects; false when the device has no such read (nothing read).
    virtual bool readRaw(SERI::ISerializable&) { return false; }

    void addDeviceObjectRef() const;
    void releaseDeviceObjectRef() const;
    void addRef() const { addDeviceObjectRef(); }
    void release() const { releaseDeviceObjectRef(); }

private:
    uint16_t id_ = 0;
    mutable std::atomic<uint32_t> count_{0};
};

using ReaderPtr = MMU::CRcPtr<CDeviceCatalogReader>;

}  // namespace SDDI
