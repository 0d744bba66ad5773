#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgTerminateSystem
    : public TMsg<CMsgTerminateSystem, 22, "MsgTerminateSystem", &IMsgHandler::onMsgTerminateSystem> {};

}  // namespace MSBI
