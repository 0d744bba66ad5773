#include "adx/ccmdparameterrequest.h"

#include "adx/adxtrace.h"
#include "adx/cadxmsgbusclient.h"
#include "pari/cparaminfo.h"

namespace ADX {

CCmdParameterRequest::CCmdParameterRequest(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength,
                                           CADXMsgBusClient& busClient)
    : busClient_(busClient) {
    bool badId = false;
    readFields(*request, fieldsLength, [&](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "ParameterId") {
            uint32_t id = 0;
            if (length != 4 || !readUInt32(in, id)) {
                badId = true;
                return false;
            }
            parameterId_ = static_cast<int32_t>(id);
        } else if (tag == "Action") {
            std::string text;
            readBytes(in, length, text);
            if (text == "notify") {
                action_ = eNotify;
            } else if (text == "remove") {
                action_ = eRemove;
            } else {
                trace(TCSI::TL_WARNING, "Invalid action type in ParameterRequest message: " + text);
            }
        } else {
            trace(TCSI::TL_WARNING, "Invalid ID-tag in ParameterRequest message: " + tag);
            skip(in, length);
        }
        return true;
    });
    if (badId || !PARI::CParamInfo::isTableId(parameterId_)) {
        if (!badId)
            trace(TCSI::TL_ERROR,
                  "ParameterRequest for a parameter id outside the catalogue: " + std::to_string(parameterId_));
        setMessage(kBadId);
    } else if (action_ == eNone) {
        setMessage(kNoAction);
    } else {
        valid_ = true;
    }
}

bool CCmdParameterRequest::execute() {
    if (!valid_) return false;
    if (action_ == eNotify) {
        busClient_.subscribeParameter(parameterId_);
    } else {
        busClient_.unsubscribeParameter(parameterId_);
    }
    done_ = true;
    return true;
}

std::string& CCmdParameterRequest::getResult(std::string& out) {
    buildStatusResponse(out, done_);
    return out;
}

}  // namespace ADX
