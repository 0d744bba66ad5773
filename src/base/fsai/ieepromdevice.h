#pragma once
// The EEPROM of the machine: fixed-data words, the compressed parameter block,
// the service area and the identification block. One device is installed per
// process; every access runs under the process-wide EEPROM lock (CAcquire).
#include <cstdint>
#include <string>

namespace platform {
class RecursiveMutex;
}

namespace FSAI {

struct CEepromCounters {
    int32_t counter1 = 0;
    int32_t counter2 = 0;
    int32_t counter3 = 0;
    int32_t counter4 = 0;
    int32_t counter5 = 0;
    int32_t counter6 = 0;
    int32_t counter7 = 0;
};

class IEepromDevice {
public:
    // Holds the EEPROM lock while it lives, when a device is installed.
    class CAcquire {
    public:
        CAcquire();
        virtual ~CAcquire();
        CAcquire(const CAcquire&) = delete;
        CAcquire& operator=(const CAcquire&) = delete;

    private:
        bool locked_ = false;
    };

    // The device being destroyed must be the installed one.
    virtual ~IEepromDevice();
    virtual bool format() { return false; }
    virtual uint32_t getSize() { return 0; }
    virtual bool readFixedData(uint32_t index, int32_t& value) = 0;
    virtual bool readParamData(std::string& data) = 0;
    virtual bool readRaw(uint32_t address, void* buffer, uint32_t count);
    virtual bool readServiceBlock(uint32_t offset, std::string& data, uint32_t count) = 0;
    virtual bool readCounters(CEepromCounters& counters) = 0;
    virtual bool readIdentification(std::string& data);
    virtual bool writeFixedData(uint32_t index, int32_t value) = 0;
    virtual bool writeParamData(const std::string& data) = 0;
    virtual bool writeRaw(uint32_t address, const void* buffer, uint32_t count);
    virtual bool writeServiceBlock(uint32_t offset, const std::string& data) = 0;
    virtual bool writeCounters(const CEepromCounters& counters) = 0;

    static void setInstance(IEepromDevice* device);  // fatal when one is installed
    static void deleteInstance();
    static bool isInstalled();
    // The installed device; the caller shows with its CAcquire that it holds the lock.
    static IEepromDevice* getInstance(CAcquire& lock);
    static platform::RecursiveMutex& getLock();
};

}  // namespace FSAI
