#include "msbi/cmsgterminatesystem.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgTerminateSystem::getName() const { return "MsgTerminateSystem"; }

int32_t CMsgTerminateSystem::getType() const { return TYPE; }

void CMsgTerminateSystem::accept(IMsgHandler* handler) { handler->onMsgTerminateSystem(this); }

}  // namespace MSBI
