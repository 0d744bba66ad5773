#include "msbi/cmsgsimkeypressed.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSimKeyPressed::CMsgSimKeyPressed(uint16_t key) : key_(key) {}

const char* CMsgSimKeyPressed::getName() const { return "MsgSimKeyPressed"; }

int32_t CMsgSimKeyPressed::getType() const { return TYPE; }

void CMsgSimKeyPressed::accept(IMsgHandler* handler) { handler->onMsgSimKeyPressed(this); }

}  // namespace MSBI
