#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterInitialMode
    : public TMsg<CMsgEnterInitialMode, 13, "MsgEnterInitialMode", &IMsgHandler::onMsgEnterInitialMode> {};

}  // namespace MSBI
