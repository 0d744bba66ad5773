/*
 * Describes the received bytes as one attribute and writes them to the trace.
 */
#include "ebyi/cmsgebyreceivedata.h"

#include "ebyi/bytetrace.h"

namespace EBYI {

void CMsgEBYReceiveData::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "DataReceived", dataReceived_);
}

void CMsgEBYReceiveData::traceSend(TCSI::CTraceSource& source) {
    // Null is passed because an answer has no response size of its own.
    traceBytes(source, this, " CMsgEBYReceiveData DataReceived: ", dataReceived_, nullptr);
}

}  // namespace EBYI
