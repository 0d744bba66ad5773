#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterSewingMode
    : public TMsg<CMsgEnterSewingMode, 14, "MsgEnterSewingMode", &IMsgHandler::onMsgEnterSewingMode> {};

}  // namespace MSBI
