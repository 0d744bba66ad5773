#include "msbi/cmsguimessageboxresult.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgUIMessageBoxResult::CMsgUIMessageBoxResult(int32_t boxId, int32_t result) : result_(result), boxId_(boxId) {}

const char* CMsgUIMessageBoxResult::getName() const { return "MsgUIMessageBoxResult"; }

int32_t CMsgUIMessageBoxResult::getType() const { return TYPE; }

void CMsgUIMessageBoxResult::accept(IMsgHandler* handler) { handler->onMsgUIMessageBoxResult(this); }

}  // namespace MSBI
