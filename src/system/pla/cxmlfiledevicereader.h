#pragma once
// Reads an entry of the XML-file device, always in the XML environment format.
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace PLA {

class CXMLFileDeviceReader : public SDDI::CDeviceCatalogReader {
public:
    // The file is the entry's name: for a member "<archive>|<member>".
    CXMLFileDeviceReader(const std::string& folderPath, const PCC::NodePtr& entry);
    const char* getClassName() override { return "Win32DeviceReader"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool readObject(SERI::ISerializable& object) override;
    bool readRaw(SERI::ISerializable& object) override;

private:
    std::string fileName_;
};

}  // namespace PLA
