#pragma once
// The emulated I2C EEPROM "IO_IicDevice": 4096 bytes kept in the image file
// "EEPROM" of the working folder, byte n of the device at byte n of the file.
// The image is outside input: a file that cannot serve as the image is kept
// aside once and a blank image (0xFF) is made; writes replace the file whole.
// Every transfer completes, with its callback, before it returns.
#include <cstdint>
#include <memory>
#include <string>

#include "iopi/iiicdevice.h"

namespace PLA {
class CEepromImageFile;
}

namespace PFE {

class CSimIIcDevice : public IOPI::IIicDevice {
public:
    static constexpr uint32_t kSize = 4096;
    static constexpr const char* kPointId = "IO_IicDevice";

    explicit CSimIIcDevice(const std::string& fileName = "EEPROM");
    ~CSimIIcDevice() override;

    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getSize() override { return kSize; }
    using IOPI::IIicDevice::read;
    using IOPI::IIicDevice::write;
    // A transfer outside the device (offset < 0, offset + count > 4096) is
    // refused with onError and false; a file error calls onError too.
    bool read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) override;
    bool write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* callback) override;

private:
    bool refuses(int32_t offset, int32_t count, IOPI::IStreamerClientCB* callback) const;

    std::unique_ptr<PLA::CEepromImageFile> image_;
};

}  // namespace PFE
