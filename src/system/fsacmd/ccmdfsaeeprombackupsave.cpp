#include "fsacmd/ccmdfsaeeprombackupsave.h"

#include "cmdi/icmdfactory.h"
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/ieepromdevice.h"
#include "fsai/iwriter.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace FSACmd {

void CCmdFSAEEpromBackupSave::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAEEpromBackupSave(); });
}

void CCmdFSAEEpromBackupSave::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Path", path_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Flash", flash_, SERI::kMayBeLeftOut);
}

void CCmdFSAEEpromBackupSave::execute() {
    FSAI::IEepromDevice::CAcquire lock;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (device == nullptr || files == nullptr) {
        fail();
        return;
    }
    if (FSAI::IAbstractFactory::isOwnFile(path_)) {
        logError("\"" + path_ + "\" belongs to the program; refused", TCSI::TL_ERROR);
        fail();
        return;
    }
    const uint32_t size = device->getSize();
    std::vector<char> image(size);
    if (!device->readRaw(0, image.data(), size)) {
        fail();
        return;
    }
    std::unique_ptr<FSAI::IWriter> writer(files->openWriter(!flash_, path_, true));
    if (writer == nullptr || !writer->isGood()) {
        fail();
        return;
    }
    // The image is saved when the writer took it whole and its close held.
    const bool written = writer->write(image.data(), size) == size && writer->isGood();
    if (!writer->close() || !written) {
        fail();
        return;
    }
    succeed();
}

}  // namespace FSACmd
