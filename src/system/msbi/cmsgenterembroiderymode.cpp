#include "msbi/cmsgenterembroiderymode.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgEnterEmbroideryMode::getName() const { return "MsgEnterEmbroideryMode"; }

int32_t CMsgEnterEmbroideryMode::getType() const { return TYPE; }

void CMsgEnterEmbroideryMode::accept(IMsgHandler* handler) { handler->onMsgEnterEmbroideryMode(this); }

}  // namespace MSBI
