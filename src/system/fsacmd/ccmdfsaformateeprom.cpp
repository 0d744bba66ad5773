#include "fsacmd/ccmdfsaformateeprom.h"

#include "cmdi/icmdfactory.h"
#include "fsai/ieepromdevice.h"
#include "seri/attributes.h"

namespace FSACmd {

void CCmdFSAFormatEeprom::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAFormatEeprom(); });
}

void CCmdFSAFormatEeprom::describeAttributes(SERI::ISerContext& /*context*/) {}

void CCmdFSAFormatEeprom::execute() {
    FSAI::IEepromDevice::CAcquire lock;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
    if (device != nullptr && device->format())
        succeed();
    else
        fail();
}

}  // namespace FSACmd
