#include "msbi/cmsgexception.h"

#include "msbi/imsghandler.h"

namespace MSBI {

CMsgException::CMsgException(int32_t severity, int32_t exceptionType, const char* text)
    : exceptionType_(exceptionType), text_(text != nullptr ? text : ""), severity_(severity) {}

const char* CMsgException::getName() const { return "MsgException"; }

int32_t CMsgException::getType() const { return TYPE; }

void CMsgException::accept(IMsgHandler* handler) { handler->onMsgException(this); }

}  // namespace MSBI
