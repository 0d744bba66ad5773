#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSimEncoderValueChanged : public TMsg<CMsgSimEncoderValueChanged, 11, "MsgSimEncoderValueChanged",
                                               &IMsgHandler::onMsgSimEncoderValueChanged> {
public:
    CMsgSimEncoderValueChanged(uint16_t encoder, int32_t value) : encoder_(encoder), value_(value) {}

    uint16_t getEncoder() const { return encoder_; }
    int32_t getValue() const { return value_; }

private:
    uint16_t encoder_ = 0;
    int32_t value_ = 0;
};

}  // namespace MSBI
