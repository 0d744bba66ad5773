#include "fsacmd/ccmdfsaeeprombackuprestore.h"

#include "cmdi/icmdfactory.h"
#include "fsai/ieepromdevice.h"
#include "seri/attributes.h"
#include "seri/cbufferedfilereader.h"

namespace FSACmd {

void CCmdFSAEEpromBackupRestore::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAEEpromBackupRestore(); });
}

void CCmdFSAEEpromBackupRestore::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Flash", flash_, SERI::kMayBeLeftOut);
}

void CCmdFSAEEpromBackupRestore::execute() {
    FSAI::IEepromDevice::CAcquire lock;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
    if (device == nullptr) {
        fail();
        return;
    }
    const uint32_t size = device->getSize();
    std::vector<char> image(size);
    // Raw bytes of a file, or of a member of an archive ("Backup.zip|eeprom.bin").
    SERI::CBufferedFileReader reader(path_, "", 3, !flash_);
    if (!reader.isValid()) {
        fail();
        return;
    }
    // A block read answers the count asked for, cut to the file's size; how far
    // the reader moved tells what the file delivered.
    reader.readRaw(image.data(), static_cast<int32_t>(size));
    if (reader.getCurrentPos() != static_cast<int32_t>(size) || !device->writeRaw(0, image.data(), size)) {
        fail();
        return;
    }
    succeed();
}

}  // namespace FSACmd
