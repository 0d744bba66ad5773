#pragma once
// Stores an object as the object behind an archive-based entry.
#include <cstdint>
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"

namespace PLA {

class CStorageHandler;

class CArchiveBasedDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    // As the reader: the device never makes one for an entry without object id.
    CArchiveBasedDeviceWriter(CStorageHandler* handler, const PCC::NodePtr& entry);
    const char* getClassName() override { return "ARCHIVE_BASESD_DEVICE_WRITER"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool writeObject(const SERI::ISerializable& object) override;

private:
    std::string className_;
    uint16_t objectId_ = 0;
    CStorageHandler* handler_;
};

}  // namespace PLA
