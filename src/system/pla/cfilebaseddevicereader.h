#pragma once
// Reads the file behind a file-based entry: objects through the storage
// handler, plain bytes straight from the file of the entry's name.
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
    // The file's bytes as stored; false for a name that is no plain file name
    // of the working folder or one of the program's own files.
    bool readRaw(SERI::ISerializable& object) override;
    const std::string& getPathName() const { return pathName_; }

private:
    std::string fileName_;
    std::string pathName_;
    CStorageHandler* handler_;
};

}  // namespace PLA
