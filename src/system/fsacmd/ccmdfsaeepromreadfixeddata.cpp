#include "fsacmd/ccmdfsaeepromreadfixeddata.h"

#include "cmdi/icmdfactory.h"
#include "cmdi/ccmdsession.h"
#include "fsacmd/fixeddata.h"
#include "fsai/ieepromdevice.h"
#include "seri/attributes.h"

namespace FSACmd {

void CCmdFSAEepromReadFixedData::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdFSAEepromReadFixedData(); });
}

void CCmdFSAEepromReadFixedData::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Address", address_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "Variable", variable_, SERI::kMayBeLeftOut);
}

void CCmdFSAEepromReadFixedData::execute() {
    CMDI::CCmdSession::CVariableContext* variables = getSession()->getVariableContext(true);
    int32_t value = 0;
    bool read = false;
    {
        FSAI::IEepromDevice::CAcquire lock;
        FSAI::IEepromDevice* device =
            FSAI::IEepromDevice::isInstalled() ? FSAI::IEepromDevice::getInstance(lock) : nullptr;
        read = device != nullptr && isFixedDataAddress(address_) &&
               device->readFixedData(static_cast<uint32_t>(address_), value);
    }
    if (!read) {
        fail();
        return;
    }
    variables->setVariable(variable_, static_cast<double>(value));
    succeed();
}

}  // namespace FSACmd
