#include "fsacmd/ccmdfsaeepromwritefixeddata.h"

#include "cmdi/icmdfactory.h"
#include "fsacmd/fixeddata.h"
#include "fsai/ieepromdevice.h"
#include "seri/attributes.h"

namespace FSACmd {

void CCmdFSAEepromWriteFixedData::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAEepromWriteFixedData(); });
}

void CCmdFSAEepromWriteFixedData::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Address", address_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Data", data_, SERI::kMayBeLeftOut);
}

void CCmdFSAEepromWriteFixedData::execute() {
    FSAI::IEepromDevice::CAcquire lock;
    FSAI::IEepromDevice* device = FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
    if (device != nullptr && isFixedDataAddress(address_) &&
        device->writeFixedData(static_cast<uint32_t>(address_), data_))
        succeed();
    else
        fail();
}

}  // namespace FSACmd
