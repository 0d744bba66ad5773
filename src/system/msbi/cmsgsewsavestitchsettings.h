#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSewSaveStitchSettings
    : public TMsg<CMsgSewSaveStitchSettings, 31, "MsgSewSaveStitchSettings", &IMsgHandler::onMsgSewSaveStitchSettings> {
};

}  // namespace MSBI
