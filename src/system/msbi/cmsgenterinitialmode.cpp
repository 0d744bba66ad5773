#include "msbi/cmsgenterinitialmode.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgEnterInitialMode::getName() const { return "MsgEnterInitialMode"; }

int32_t CMsgEnterInitialMode::getType() const { return TYPE; }

void CMsgEnterInitialMode::accept(IMsgHandler* handler) { handler->onMsgEnterInitialMode(this); }

}  // namespace MSBI
