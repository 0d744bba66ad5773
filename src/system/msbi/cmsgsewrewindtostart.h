#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSewRewindToStart
    : public TMsg<CMsgSewRewindToStart, 30, "MsgSewRewindToStart", &IMsgHandler::onMsgSewRewindToStart> {};

}  // namespace MSBI
