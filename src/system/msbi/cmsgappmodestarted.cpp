#include "msbi/cmsgappmodestarted.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgAppModeStarted::CMsgAppModeStarted(int32_t runMode, int32_t subMode) : runMode_(runMode), subMode_(subMode) {}

const char* CMsgAppModeStarted::getName() const { return "MsgAppModeStarted"; }

int32_t CMsgAppModeStarted::getType() const { return TYPE; }

void CMsgAppModeStarted::accept(IMsgHandler* handler) { handler->onMsgAppModeStarted(this); }

}  // namespace MSBI
