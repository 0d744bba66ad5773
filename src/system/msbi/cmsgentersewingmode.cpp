#include "msbi/cmsgentersewingmode.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgEnterSewingMode::getName() const { return "MsgEnterSewingMode"; }

int32_t CMsgEnterSewingMode::getType() const { return TYPE; }

void CMsgEnterSewingMode::accept(IMsgHandler* handler) { handler->onMsgEnterSewingMode(this); }

}  // namespace MSBI
