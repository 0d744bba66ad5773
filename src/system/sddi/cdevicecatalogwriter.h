#pragma once
// Writes the object behind one catalogue entry; each device supplies its own.
// Counted by CRcPtr, deleted with its last reference.
#include <atomic>
#include <cstdint>

#include "mmu/crcptr.h"
#include "seri/icomplextype.h"

namespace SDDI {

class CDeviceCatalogWriter : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CDeviceCatalogWriter"; }
    void describeAttributes(SERI::ISerContext&) override {}
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    // Stores the object into the entry; true on success.
    virtual bool writeObject(const SERI::ISerializable& object) = 0;
    // Stores a plain object's bytes unchanged, whatever format the entry's
    // name selects; the devices without such a store write the object.
    virtual bool writeRaw(const SERI::ISerializable& object) { return writeObject(object); }

    void addDeviceObjectRef() const;
    void releaseDeviceObjectRef() const;
    void addRef() const { addDeviceObjectRef(); }
    void release() const { releaseDeviceObjectRef(); }

private:
    uint16_t id_ = 0;
    mutable std::atomic<uint32_t> count_{0};
};

using WriterPtr = MMU::CRcPtr<CDeviceCatalogWriter>;

}  // namespace SDDI
