#pragma once
// Writes the file behind a file-based entry through the storage handler,
// which places it by its bare name; never one of the program's own files.
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"

namespace PLA {

class CStorageHandler;

class CFileBasedDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    CFileBasedDeviceWriter(CStorageHandler* handler, const PCC::NodePtr& entry);
    const char* getClassName() override { return "FILE_BASESD_DEVICE_WRITER"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool writeObject(const SERI::ISerializable& object) override;

private:
    std::string fileName_;
    CStorageHandler* handler_;
};

}  // namespace PLA
