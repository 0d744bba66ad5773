#pragma once
// Writes the object of a card entry in the object format its extension selects.
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"

namespace SDDWin32 {

class CWin32DeviceWriter : public SDDI::CDeviceCatalogWriter {
public:
    CWin32DeviceWriter(const std::string& deviceName, const PCC::NodePtr& entry);
    const char* getClassName() override { return "Win32DeviceWriter"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool writeObject(const SERI::ISerializable& object) override;
    const std::string& getFileName() const { return fileName_; }

    static bool writeFile(const std::string& fileName, const SERI::ISerializable& object);

private:
    std::string fileName_;
};

}  // namespace SDDWin32
