#pragma once
// Writes an entry of the XML-file device to a file on disk beside the archive
// (archive members cannot be written).
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"

namespace PLA {

class CXMLFileDeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    CXMLFileDeviceWriter(const std::string& deviceName, const PCC::NodePtr& entry);
    const char* getClassName() override { return "Win32DeviceWriter"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool writeObject(const SERI::ISerializable& object) override;

private:
    std::string fileName_;
};

}  // namespace PLA
