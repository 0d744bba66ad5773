#include "adx/ccmdgetmachinemode.h"

#include "adx/adxtrace.h"
#include "adx/cmachinemode.h"
#include "adx/cservice.h"

namespace ADX {

CCmdGetMachineMode::CCmdGetMachineMode(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength) {
    readFields(*request, fieldsLength, [](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        trace(TCSI::TL_WARNING, "Unknown tag in GetMachineMode message: " + tag);
        skip(in, length);
        return true;
    });
}

bool CCmdGetMachineMode::execute() {
    CService* service = getService();
    const int32_t runMode = service != nullptr ? service->refreshRunMode() : 0;
    const int32_t subMode = service != nullptr ? service->refreshSubMode() : 0;
    const bool allowed = service != nullptr && service->isEbyRunningAllowed();
    CMachineMode(false, allowed, runMode, subMode).buildRecord(response_);
    finish(0);
    return true;
}

}  // namespace ADX
