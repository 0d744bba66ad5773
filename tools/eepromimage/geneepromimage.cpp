// Makes the EEPROM image that ships in the working folder, with the program's
// own EEPROM and parameter code: the layout as the EEPROM device initialises it
// (signature, layout version and fixed-data words) and a written parameter block
// holding the EEPROM parameter archive's stored form of an empty value set, so
// that a fresh working folder does not start on a blank chip.
//
// Usage: geneepromimage <output file>
#include <cstdio>
#include <cstring>
#include <string>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "pari/cparametereepromarchive.h"
#include "pari/crwparamset.h"
#include "pla/ceepromdevice.h"
#include "platform/filesystem.h"

namespace {

// The chip as plain memory; transfers end at once.
class MemoryBus : public PLA::IEepromBus {
public:
    void read(uint32_t address, void* buffer, uint32_t count, PLA::IEepromBusClientCB* callback) override {
        if (address > image.size() || count > image.size() - address) return callback->onTransferFailed(0);
        std::memcpy(buffer, image.data() + address, count);
        callback->onReadDone();
    }
    void write(uint32_t address, const void* buffer, uint32_t count, PLA::IEepromBusClientCB* callback) override {
        if (address > image.size() || count > image.size() - address) return callback->onTransferFailed(0);
        std::memcpy(image.data() + address, buffer, count);
        callback->onWriteDone();
    }

    std::string image = std::string(PLA::CEepromDevice::SIZE, '\xFF');
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
        return 2;
    }
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    MemoryBus bus;
    std::string written;
    auto* device = new PLA::CEepromDevice(&bus);
    FSAI::IEepromDevice::setInstance(device);
    PARI::CRwParamSet none;
    written = PARI::CParameterEEPromArchive::encode(none);
    std::string back;
    const bool taken =
        device->checkLayout() && device->writeParamData(written) && device->readParamData(back) && back == written;
    FSAI::IEepromDevice::deleteInstance();
    if (!taken) {
        std::fprintf(stderr, "%s: the EEPROM device did not take the image\n", argv[0]);
        OSSI::IOSServiceMGR::deleteInstance();
        return 1;
    }
    const bool stored = platform::fs::writeFileAtomic(argv[1], bus.image.data(), bus.image.size());
    if (!stored) std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    OSSI::IOSServiceMGR::deleteInstance();
    return stored ? 0 : 1;
}
