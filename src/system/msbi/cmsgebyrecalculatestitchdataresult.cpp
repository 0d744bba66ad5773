#include "msbi/cmsgebyrecalculatestitchdataresult.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgEbyRecalculateStitchDataResult::CMsgEbyRecalculateStitchDataResult(int32_t id,
                                                                       const MMU::CRcPtr<CEbyStitchData>& stitchData)
    : id_(id), stitchData_(stitchData) {}

const char* CMsgEbyRecalculateStitchDataResult::getName() const { return "MsgEbyRecalculateStitchDataResult"; }

int32_t CMsgEbyRecalculateStitchDataResult::getType() const { return TYPE; }

void CMsgEbyRecalculateStitchDataResult::accept(IMsgHandler* handler) {
    handler->onMsgEbyRecalculateStitchDataResult(this);
}

}  // namespace MSBI
