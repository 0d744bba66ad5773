#pragma once
// The emulated EEPROM chip: a 4,096-byte image file in the working folder,
// reached through the file access facade like every other file. Transfers
// complete at once; writes replace the file through a temporary file and a
// rename, so an interrupted write leaves the old image whole.
#include <cstdint>
#include <string>

#include "pla/ieeprombus.h"

namespace FSAI {
class IAbstractFactory;
}

namespace PLA {

class CEepromImageFile : public IEepromBus {
public:
    static constexpr uint32_t SIZE = 4096;

    explicit CEepromImageFile(const std::string& path = "EEPROM");
    void read(uint32_t address, void* buffer, uint32_t count, IEepromBusClientCB* callback) override;
    void write(uint32_t address, const void* buffer, uint32_t count, IEepromBusClientCB* callback) override;

private:
    // The image: SIZE bytes, 0xFF where the file has none (no file, an empty
    // file). False when the file is there but cannot be read.
    bool load(std::string& image);
    bool store(const std::string& image);
    // Once, before the first transfer: a file that cannot serve as the image (not
    // a regular file inside the folder, or not SIZE bytes) is kept aside under a
    // new name and a fresh image is made; nothing of it is lost.
    void examine(FSAI::IAbstractFactory& files);

    std::string path_;
    bool examined_ = false;
    bool unusable_ = false;  // could not be kept aside: transfers fail
};

}  // namespace PLA
