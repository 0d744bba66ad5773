#include "msbi/cmsgenterpreviousrunmode.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgEnterPreviousRunMode::getName() const { return "MsgEnterPreviousRunMode"; }

int32_t CMsgEnterPreviousRunMode::getType() const { return TYPE; }

void CMsgEnterPreviousRunMode::accept(IMsgHandler* handler) { handler->onMsgEnterPreviousRunMode(this); }

}  // namespace MSBI
