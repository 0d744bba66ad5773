#pragma once
// Reads the object of a card entry in the object format its extension selects.
#include <string>

#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"

namespace SDDWin32 {

class CWin32DeviceReader : public SDDI::CDeviceCatalogReader {
public:
    CWin32DeviceReader(const std::string& deviceName, const PCC::NodePtr& entry);
    const char* getClassName() override { return "Win32DeviceReader"; }
    void describeAttributes(SERI::ISerContext& context) override;
    bool readObject(SERI::ISerializable& object) override;
    bool readRaw(SERI::ISerializable& object) override;
    const std::string& getFileName() const { return fileName_; }

    // Device name, the entry's path and name joined by "\"; empty for no entry.
    static std::string entryFile(const std::string& deviceName, const PCC::NodePtr& entry);
    // Reads the object from the file in the mode (0: by its extension).
    static bool readFile(const std::string& fileName, int32_t mode, SERI::ISerializable& object);

private:
    std::string fileName_;
};

}  // namespace SDDWin32
