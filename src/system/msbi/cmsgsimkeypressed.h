#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSimKeyPressed : public TMsg<CMsgSimKeyPressed, 9, "MsgSimKeyPressed", &IMsgHandler::onMsgSimKeyPressed> {
public:
    explicit CMsgSimKeyPressed(uint16_t key) : key_(key) {}

    uint16_t getKey() const { return key_; }

private:
    uint16_t key_ = 0;
};

}  // namespace MSBI
