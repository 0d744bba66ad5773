#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSewResetStitchSettings : public TMsg<CMsgSewResetStitchSettings, 32, "MsgSewResetStitchSettings",
                                               &IMsgHandler::onMsgSewResetStitchSettings> {
public:
    CMsgSewResetStitchSettings(int32_t layer, int32_t option) : layer_(layer), option_(option) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getLayer() const { return layer_; }
    int32_t getOption() const { return option_; }

private:
    int32_t layer_ = 2;
    int32_t option_ = 1;
};

}  // namespace MSBI
