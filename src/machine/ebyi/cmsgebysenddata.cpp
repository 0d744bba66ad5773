/*
 * Describes the request's bytes and response size, and traces both together.
 */
#include "ebyi/cmsgebysenddata.h"

#include "ebyi/bytetrace.h"

namespace EBYI {

void CMsgEBYSendData::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "DataToSend", dataToSend_);
    MSGI::addAttribute(context, "ResponseSize", responseSize_);
}

void CMsgEBYSendData::traceSend(TCSI::CTraceSource& source) {
    // The size goes along by address, since the helper also serves data without one, which passes
    // null.
    traceBytes(source, this, " CMsgEBYSendData DataToSend: ", dataToSend_, &responseSize_);
}

}  // namespace EBYI
