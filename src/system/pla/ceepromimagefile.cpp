#include "pla/ceepromimagefile.h"

#include <cstring>
#include <vector>

#include "platform/filesystem.h"

namespace PLA {

CEepromImageFile::CEepromImageFile(const std::string& path) : path_(path) {}

std::string CEepromImageFile::load() const {
    std::vector<uint8_t> bytes;
    std::string image(SIZE, '\xFF');
    if (platform::fs::readFile(path_, bytes))
        std::memcpy(image.data(), bytes.data(), std::min<std::size_t>(bytes.size(), SIZE));
    return image;
}

void CEepromImageFile::read(uint32_t address, void* buffer, uint32_t count, IEepromBusClientCB* callback) {
    if (address > SIZE || count > SIZE - address) {
        callback->onTransferFailed(0);
        return;
    }
    const std::string image = load();
    std::memcpy(buffer, image.data() + address, count);
    callback->onReadDone();
}

void CEepromImageFile::write(uint32_t address, const void* buffer, uint32_t count, IEepromBusClientCB* callback) {
    if (address > SIZE || count > SIZE - address) {
        callback->onTransferFailed(0);
        return;
    }
    std::string image = load();
    std::memcpy(image.data() + address, buffer, count);
    if (platform::fs::writeFileAtomic(path_, image.data(), image.size()))
        callback->onWriteDone();
    else
        callback->onTransferFailed(0);
}

}  // namespace PLA
