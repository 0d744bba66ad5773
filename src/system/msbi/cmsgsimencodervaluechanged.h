#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSimEncoderValueChanged : public CMsg {
public:
    static constexpr int32_t TYPE = 11;

    CMsgSimEncoderValueChanged(uint16_t encoder, int32_t value);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    uint16_t getEncoder() const { return encoder_; }
    int32_t getValue() const { return value_; }

private:
    uint16_t encoder_ = 0;
    int32_t value_ = 0;
};

}  // namespace MSBI
