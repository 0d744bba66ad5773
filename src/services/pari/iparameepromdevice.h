#pragma once
// What the EEPROM parameter archive needs of the EEPROM device: moving the
// parameter block as a byte string (the device adds and removes its own framing
// and compression) and the fixed-data words. The device's owner installs an
// adapter at start-up; without one, no device is installed. Each call takes the
// device exclusively for its duration.
#include <cstdint>
#include <string>

namespace PARI {

class IParamEEPromDevice {
public:
    virtual ~IParamEEPromDevice() = default;
    virtual bool readParamData(std::string& data) = 0;
    virtual bool writeParamData(const std::string& data) = 0;
    virtual bool readFixedData(int32_t word, int32_t& value) = 0;
    virtual bool writeFixedData(int32_t word, int32_t value) = 0;

    // Null removes the device; not owned.
    static void setInstance(IParamEEPromDevice* device);
    static IParamEEPromDevice* getInstance();
    static bool isInstalled() { return getInstance() != nullptr; }
};

}  // namespace PARI
