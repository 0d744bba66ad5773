#pragma once
// The emulated EEPROM chip: a 4,096-byte image file in the working folder.
// Transfers complete at once; writes replace the file through a temporary
// file and a rename, so an interrupted write leaves the old image whole.
#include <cstdint>
#include <string>

#include "pla/ieeprombus.h"

namespace PLA {

class CEepromImageFile : public IEepromBus {
public:
    static constexpr uint32_t SIZE = 4096;

    explicit CEepromImageFile(const std::string& path = "EEPROM");
    void read(uint32_t address, void* buffer, uint32_t count, IEepromBusClientCB* callback) override;
    void write(uint32_t address, const void* buffer, uint32_t count, IEepromBusClientCB* callback) override;

private:
    std::string load() const;  // always SIZE bytes; 0xFF where the file has none
    std::string path_;
};

}  // namespace PLA
