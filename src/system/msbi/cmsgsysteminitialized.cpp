#include "msbi/cmsgsysteminitialized.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSystemInitialized::CMsgSystemInitialized(const char* text) : text_(text != nullptr ? text : "") {}

const char* CMsgSystemInitialized::getName() const { return "MsgSystemInitialized"; }

int32_t CMsgSystemInitialized::getType() const { return TYPE; }

void CMsgSystemInitialized::accept(IMsgHandler* handler) { handler->onMsgSystemInitialized(this); }

}  // namespace MSBI
