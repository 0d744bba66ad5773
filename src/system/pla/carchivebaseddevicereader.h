#pragma once
// Reads the object behind an archive-based entry: its class and object id
// come from the entry's properties.
#include <cstdint>
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace PLA {

class CStorageHandler;

class CArchiveBasedDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // A null handler or entry, or an entry without object id or class, is fatal:
    // the device answers such entries with an error before making a reader.
    CArchiveBasedDeviceReader(CStorageHandler* handler, const PCC::NodePtr& entry, const std::string& folderPath);
    const char* getClassName() override { return "ARCHIVE_BASESD_DEVICE_READER"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool readObject(SERI::ISerializable& object) override;

private:
    std::string className_;
    uint16_t objectId_ = 0;
    std::string fileName_;
    CStorageHandler* handler_;
};

}  // namespace PLA
