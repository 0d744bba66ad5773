#pragma once
// The transfer interface the EEPROM device drives: a stand-in for the I2C
// device point of the IO points until that package exists. A transfer reports
// its end through the callback, on whatever thread the bus uses.
#include <cstdint>

namespace PLA {

class IEepromBusClientCB {
public:
    virtual ~IEepromBusClientCB() = default;
    virtual void onTransferFailed(int32_t reason) = 0;
    virtual void onReadDone() = 0;
    virtual void onWriteDone() = 0;
};

class IEepromBus {
public:
    virtual ~IEepromBus() = default;
    virtual void read(uint32_t address, void* buffer, uint32_t count, IEepromBusClientCB* callback) = 0;
    virtual void write(uint32_t address, const void* buffer, uint32_t count, IEepromBusClientCB* callback) = 0;
};

}  // namespace PLA
