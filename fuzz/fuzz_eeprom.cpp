// fuzz-deps: pla pari fsawin32 ossi osswin32
// The EEPROM image on arbitrary bytes, as a host's restore leaves it: the
// bytes (cut or filled with 0xFF to the device's 4,096) are written whole to
// the device, as CCmdFSAEEpromBackupRestore writes any file of that size.
// Then, as at the next start, a new device on the image file reads what the
// program reads from it (its layout, identification, fixed words, counters,
// service block and parameter block), the service archive lists and reads its
// objects, and the parameter archive reads its values from the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fsai/ieepromdevice.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "pari/cparametereepromarchive.h"
#include "pla/ceepromdevice.h"
#include "workingfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzsupport::FileAccess files("eeprom");
    std::vector<char> image(PLA::CEepromDevice::SIZE, '\xFF');
    std::copy(data, data + std::min<size_t>(size, image.size()), image.begin());
    FSAI::IEepromDevice::setInstance(PLA::CEepromDevice::onImageFile());
    {
        FSAI::IEepromDevice::CAcquire lock;
        FSAI::IEepromDevice::getInstance(lock)->writeRaw(0, image.data(), static_cast<uint32_t>(image.size()));
    }
    FSAI::IEepromDevice::deleteInstance();

    FSAI::IEepromDevice::setInstance(PLA::CEepromDevice::onImageFile());
    {
        FSAI::IEepromDevice::CAcquire lock;
        FSAI::IEepromDevice* device = FSAI::IEepromDevice::getInstance(lock);
        std::string text;
        device->readIdentification(text);
        for (uint32_t word = 0; word < 64; ++word) {
            int32_t value = 0;
            device->readFixedData(word, value);
        }
        FSAI::CEepromCounters counters;
        device->readCounters(counters);
        device->readServiceBlock(0, text, 1584);
        device->readParamData(text);
    }
    {
        FSAWin32::CEepRomArchiveSimulation service;
        uint16_t object = 0;
        uint16_t kind = 0;
        for (bool more = service.getFirstObjectId(object, kind); more; more = service.getNextObjectId(object, kind)) {
            std::string bytes;
            service.readServiceObject(kind, object, bytes);
        }
    }
    PARI::CParameterEEPromArchive& archive = PARI::CParameterEEPromArchive::getInstance();
    for (int32_t id : {74, 75, 375, 376}) archive.getValue(id);
    PARI::CParameterEEPromArchive::destroyInstance();
    FSAI::IEepromDevice::deleteInstance();
    return 0;
}
