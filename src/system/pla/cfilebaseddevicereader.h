#pragma once
// Reads the file behind a file-based entry through the storage handler.
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace PLA {

class CStorageHandler;

class CFileBasedDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // A null handler or entry is fatal.
    CFileBasedDeviceReader(CStorageHandler* handler, const PCC::NodePtr& entry, const std::string& folderPath);
    const char* getClassName() override { return "FILE_BASESD_DEVICE_READER"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool readObject(SERI::ISerializable& object) override;
    const std::string& getPathName() const { return pathName_; }

private:
    std::string fileName_;
    std::string pathName_;
    CStorageHandler* handler_;
};

}  // namespace PLA
