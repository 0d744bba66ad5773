#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterEmbroideryMode
    : public TMsg<CMsgEnterEmbroideryMode, 15, "MsgEnterEmbroideryMode", &IMsgHandler::onMsgEnterEmbroideryMode> {};

}  // namespace MSBI
