#include "msbi/cmsgebyrecalculatestitchdataabort.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataAbort::CMsgEbyRecalculateStitchDataAbort(int32_t id) : id_(id) {}

const char* CMsgEbyRecalculateStitchDataAbort::getName() const { return "MsgEbyRecalculateStitchDataAbort"; }

int32_t CMsgEbyRecalculateStitchDataAbort::getType() const { return TYPE; }

void CMsgEbyRecalculateStitchDataAbort::accept(IMsgHandler* handler) {
    handler->onMsgEbyRecalculateStitchDataAbort(this);
}

}  // namespace MSBI
