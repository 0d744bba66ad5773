#include "msbi/cmsgebyrecalculatestitchdataprogress.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataProgress::CMsgEbyRecalculateStitchDataProgress(int32_t id, int32_t progress)
    : progress_(progress), id_(id) {}

const char* CMsgEbyRecalculateStitchDataProgress::getName() const { return "MsgEbyRecalculateStitchDataProgress"; }

int32_t CMsgEbyRecalculateStitchDataProgress::getType() const { return TYPE; }

void CMsgEbyRecalculateStitchDataProgress::accept(IMsgHandler* handler) {
    handler->onMsgEbyRecalculateStitchDataProgress(this);
}

}  // namespace MSBI
