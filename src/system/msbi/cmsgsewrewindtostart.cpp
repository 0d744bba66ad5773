#include "msbi/cmsgsewrewindtostart.h"

#include "msbi/imsghandler.h"

namespace MSBI {

const char* CMsgSewRewindToStart::getName() const { return "MsgSewRewindToStart"; }

int32_t CMsgSewRewindToStart::getType() const { return TYPE; }

void CMsgSewRewindToStart::accept(IMsgHandler* handler) { handler->onMsgSewRewindToStart(this); }

}  // namespace MSBI
