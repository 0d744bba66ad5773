#pragma once
// The EEPROM device: the 4,096-byte layout (signature "CORVANE", 62 fixed-data
// words, the deflated parameter block, the service area and the identification
// block) over the emulated I2C device "IO_IicDevice" (or, in tests, an EEPROM
// bus). Callers hold IEepromDevice::CAcquire.
#include <cstdint>
#include <memory>
#include <string>

#include "fsai/ieepromdevice.h"
#include "iopi/istreamerclientcb.h"
#include "pla/ieeprombus.h"

class OMOSEventFlag;

namespace IOPI {
class IIicDevice;
}

namespace PLA {

class CEepromDevice : public FSAI::IEepromDevice, public IEepromBusClientCB, public IOPI::IStreamerClientCB {
public:
    static constexpr uint32_t LAYOUT_VERSION = 1;
    static constexpr uint32_t SIZE = 4096;
    static constexpr uint32_t FIXED_DATA_ADDRESS = 8;
    static constexpr uint32_t PARAM_ADDRESS = 256;
    static constexpr uint32_t SERVICE_ADDRESS = 2496;
    static constexpr uint32_t IDENTIFICATION_ADDRESS = 4080;
    static constexpr int32_t WORD13_INITIAL = 1;
    // A transfer whose end is not reported within this time counts as failed.
    static constexpr int32_t TRANSFER_TIMEOUT_MS = 5000;

    static constexpr const char* I2C_DEVICE = "IO_IicDevice";

    // On the I2C device "IO_IicDevice", looked up on first use (it is
    // registered after the device is made) and taken with stop and start.
    CEepromDevice();
    // On the given bus (not owned; it must outlive the device).
    explicit CEepromDevice(IEepromBus* bus);
    // Tests: on the image file of the working folder, without the I2C device.
    static CEepromDevice* onImageFile(const std::string& path = "EEPROM");
    ~CEepromDevice() override;

    bool format() override;
    uint32_t getSize() override { return SIZE; }
    bool readFixedData(uint32_t index, int32_t& value) override;
    bool readParamData(std::string& data) override;
    bool readRaw(uint32_t address, void* buffer, uint32_t count) override;
    bool readServiceBlock(uint32_t offset, std::string& data, uint32_t count) override;
    bool readCounters(FSAI::CEepromCounters& counters) override;
    bool readIdentification(std::string& data) override;
    bool writeFixedData(uint32_t index, int32_t value) override;
    bool writeParamData(const std::string& data) override;
    bool writeRaw(uint32_t address, const void* buffer, uint32_t count) override;
    bool writeServiceBlock(uint32_t offset, const std::string& data) override;
    bool writeCounters(const FSAI::CEepromCounters& counters) override;

    void onTransferFailed(int32_t reason) override;
    void onError(int32_t code) override { onTransferFailed(code); }
    void onReadDone() override;
    void onWriteDone() override;

    void setTransferTimeout(int32_t ms) { timeoutMs_ = ms; }

    bool checkLayout();
    bool connectDevice();
    bool inflateData(const std::string& block, std::string& data);
    bool deflateData(const std::string& data, std::string& block);

private:
    bool transfer(bool write, uint32_t address, void* buffer, uint32_t count);
    bool readWord(uint32_t address, uint32_t& value);
    bool writeWord(uint32_t address, uint32_t value);

    std::unique_ptr<IEepromBus> ownBus_;
    IEepromBus* bus_ = nullptr;
    bool useI2c_ = false;
    IOPI::IIicDevice* i2c_ = nullptr;
    OMOSEventFlag* completion_ = nullptr;
    bool transferResult_ = false;
    bool layoutChecked_ = false;
    int32_t timeoutMs_ = TRANSFER_TIMEOUT_MS;
};

}  // namespace PLA
