// The EEPROM device reaches its image through the I2C device "IO_IicDevice",
// looked up on first use, as that device's streamer client.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "iopi/iiicdevice.h"
#include "iopi/iiopointmgr.h"
#include "iopi/istreamerclientcb.h"
#include "iopmgr/ciopointmgr.h"
#include "pla/ceepromdevice.h"
#include "support/servicetable.h"
#include "support/tracecapture.h"

namespace pla_tests {

namespace {

// 4096 bytes in memory; counts how it is taken into use.
class MemoryIicDevice : public IOPI::IIicDevice {
public:
    // All 0xFF is the erased state, so the EEPROM device finds a blank image and formats it on
    // first use.
    MemoryIicDevice() : bytes(4096, '\xFF') {}
    bool stop() override {
        calls += "stop ";
        return true;
    }
    bool start() override {
        calls += "start ";
        return true;
    }
    bool initialize() override { return true; }
    uint32_t getSize() override { return 4096; }
    bool read(int32_t offset, char* buffer, int32_t count, IOPI::IStreamerClientCB* cb) override {
        std::memcpy(buffer, bytes.data() + offset, static_cast<std::size_t>(count));
        // The answer comes before read returns, so the client has to cope with being called back
        // inside its own request.
        cb->onReadDone();
        return true;
    }
    bool write(int32_t offset, const char* data, int32_t count, IOPI::IStreamerClientCB* cb) override {
        if (failWrites) {
            // A failure is reported both ways, through the callback and by the return value.
            cb->onError(5);
            return false;
        }
        std::memcpy(bytes.data() + offset, data, static_cast<std::size_t>(count));
        cb->onWriteDone();
        return true;
    }
    std::string bytes;
    std::string calls;
    bool failWrites = false;
};

}  // namespace

TEST(EepromOverI2c, TheDeviceIsLookedUpOnFirstUseAndCarriesEveryTransfer) {
    testsupport::TraceCapture trace;
    // The point manager has to exist before the first transfer, as the I2C device is found through
    // it by name.
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    // Made before the I2C device exists, as at start-up.
    auto* device = new PLA::CEepromDevice();
    MemoryIicDevice i2c;
    IOPI::IIOPointMGR::getInstance()->registerIOPoint("IO_IicDevice", &i2c);
    FSAI::IEepromDevice::setInstance(device);
    {
        FSAI::IEepromDevice::CAcquire lock;
        int32_t v = 0;
        ASSERT_TRUE(FSAI::IEepromDevice::getInstance(lock)->readFixedData(3, v));  // formats the blank image
        EXPECT_EQ(v, 85);
        EXPECT_EQ(i2c.bytes.substr(0, 7), "CORVANE");
        // Taken into use once, stop before start, although formatting needs several transfers.
        EXPECT_EQ(i2c.calls, "stop start ");
        i2c.failWrites = true;
        EXPECT_FALSE(FSAI::IEepromDevice::getInstance(lock)->writeFixedData(3, 1));
        // A failed write is passed on to the caller and does not restart the I2C device.
        EXPECT_EQ(i2c.calls, "stop start ");
    }
    // The EEPROM device goes first, then the manager that was given a pointer to i2c; both are
    // gone before i2c leaves scope.
    FSAI::IEepromDevice::deleteInstance();
    IOPI::IIOPointMGR::deleteInstance();
}

TEST(EepromOverI2c, WithoutTheI2cDeviceEveryTransferFails) {
    testsupport::TraceCapture trace;
    IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
    // Construction works without an I2C device; its absence shows on the first transfer.
    auto* device = new PLA::CEepromDevice();
    FSAI::IEepromDevice::setInstance(device);
    char b[4];
    EXPECT_FALSE(device->readRaw(0, b, 4));
    EXPECT_TRUE(trace.contains("CEepromDevice: no I2C device IO_IicDevice"));
    FSAI::IEepromDevice::deleteInstance();
    IOPI::IIOPointMGR::deleteInstance();
}

}  // namespace pla_tests
