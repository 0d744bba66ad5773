#include "adx/ccmdchangeparameter.h"

#include "adx/adxtrace.h"
#include "adx/cadxmsgbusclient.h"

namespace ADX {

CCmdChangeParameter::CCmdChangeParameter(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength,
                                         CADXMsgBusClient& busClient)
    : busClient_(busClient) {
    bool badId = false;
    readFields(*request, fieldsLength, [&](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "Id") {
            uint32_t id = 0;
            if (length != 4 || !readUInt32(in, id)) {
                badId = true;
                return false;
            }
            parameterId_ = static_cast<int32_t>(id);
        } else if (tag == "Value") {
            readBytes(in, length, value_);
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in ChangeParameter message: " + tag);
            skip(in, length);
        }
        return true;
    });
    if (badId) {
        setMessage(kRefused);
    } else {
        valid_ = true;
    }
}

bool CCmdChangeParameter::execute() {
    if (!valid_) return false;
    if (!busClient_.changeParameter(parameterId_, value_)) {
        setMessage(kRefused);
        return false;
    }
    executed_ = true;
    return true;
}

std::string& CCmdChangeParameter::getResult(std::string& out) {
    buildStatusResponse(out, executed_);
    return out;
}

}  // namespace ADX
