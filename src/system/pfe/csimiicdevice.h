#pragma once
// The emulated I2C EEPROM "IO_IicDevice": 4096 bytes kept in the file "EEPROM"
// of the working folder, byte n of the device at byte n of the file. Every
// transfer opens and closes the file and completes before it returns.
#include <cstdint>
#include <string>

#include "iopi/iiicdevice.h"

namespace PFE {

class CSimIIcDevice : public IOPI::IIicDevice {
public:
    static constexpr uint32_t kSize = 4096;
    static constexpr const char* kPointId = "IO_IicDevice";

    explicit CSimIIcDevice(std::string fileName = "EEPROM") : fileName_(std::move(fileName)) {}

    bool stop() override { return true; }
    bool start() override { return true; }
    bool initialize() override { return true; }
    uint32_t getSize() override { return kSize; }
    using IOPI::IIicDevice::read;
    using IOPI::IIicDevice::write;
    // A missing file leaves the buffer as it is. A transfer outside the device
    // (offset < 0, offset + count > 4096) is refused: onError, and false.
    bool read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* callback) override;
    bool write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* callback) override;

private:
    bool refuses(int32_t offset, int32_t count, IOPI::IStreamerClientCB* callback) const;

    std::string fileName_;
};

}  // namespace PFE
