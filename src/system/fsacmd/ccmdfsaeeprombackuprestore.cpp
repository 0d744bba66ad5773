#include "fsacmd/ccmdfsaeeprombackuprestore.h"

#include "cmdi/icmdfactory.h"
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsai/ireader.h"
#include "seri/attributes.h"

namespace FSACmd {

void CCmdFSAEEpromBackupRestore::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAEEpromBackupRestore(); });
}

void CCmdFSAEEpromBackupRestore::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_);
    SERI::addAttribute(context, "Flash", flash_);
}

void CCmdFSAEEpromBackupRestore::execute() {
    FSAI::IEepromDevice::CAcquire lock;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (device == nullptr || files == nullptr) {
        fail();
        return;
    }
    const uint32_t size = device->getSize();
    std::vector<char> image(size);
    std::unique_ptr<FSAI::IReader> reader(files->openReader(!flash_, path_));
    if (reader == nullptr || !reader->isGood()) {
        fail();
        return;
    }
    uint32_t taken = 0;
    while (taken < size) {
        const uint32_t n = reader->read(image.data() + taken, size - taken);
        if (n == 0) break;
        taken += n;
    }
    if (taken < size || !device->writeRaw(0, image.data(), size)) {
        fail();
        return;
    }
    succeed();
}

}  // namespace FSACmd
