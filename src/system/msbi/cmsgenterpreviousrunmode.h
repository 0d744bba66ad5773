#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterPreviousRunMode
    : public TMsg<CMsgEnterPreviousRunMode, 20, "MsgEnterPreviousRunMode", &IMsgHandler::onMsgEnterPreviousRunMode> {};

}  // namespace MSBI
