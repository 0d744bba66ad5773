#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSimKeyReleased : public TMsg<CMsgSimKeyReleased, 10, "MsgSimKeyReleased", &IMsgHandler::onMsgSimKeyReleased> {
public:
    explicit CMsgSimKeyReleased(uint16_t key) : key_(key) {}

    uint16_t getKey() const { return key_; }

private:
    uint16_t key_ = 0;
};

}  // namespace MSBI
