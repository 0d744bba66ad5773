#include "adx/ccmdhostacknowledge.h"

#include "adx/adxtrace.h"

namespace ADX {

CCmdHostAcknowledge::CCmdHostAcknowledge(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength) {
    readFields(*request, fieldsLength, [this](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag != "Result") {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in HostAcknowledge message: " + tag);
            skip(in, length);
            return true;
        }
        std::string value;
        readBytes(in, length, value);
        if (value == "true") {
            acknowledged_ = true;
        } else if (value == "false") {
            acknowledged_ = false;
        } else {
            trace(TCSI::TL_WARNING, "Invalid flag in Result-tag in HostAcknowledge message: " + value);
        }
        return true;
    });
}

}  // namespace ADX
