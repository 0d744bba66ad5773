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
    bool writeRaw(const SERI::ISerializable& object) override;
    const std::string& getFileName() const { return fileName_; }

    // Mode 0 chooses the format by the name's ending.
    static bool writeFile(const std::string& fileName, const SERI::ISerializable& object, int32_t mode = 0);

private:
    std::string fileName_;
};

}  // namespace SDDWin32
