#include "msbi/cmsgsimkeyreleased.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSimKeyReleased::CMsgSimKeyReleased(uint16_t key) : key_(key) {}

const char* CMsgSimKeyReleased::getName() const { return "MsgSimKeyReleased"; }

int32_t CMsgSimKeyReleased::getType() const { return TYPE; }

void CMsgSimKeyReleased::accept(IMsgHandler* handler) { handler->onMsgSimKeyReleased(this); }

}  // namespace MSBI
