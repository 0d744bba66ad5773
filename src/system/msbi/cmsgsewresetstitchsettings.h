#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSewResetStitchSettings : public CMsg {
public:
    static constexpr int32_t TYPE = 32;

    CMsgSewResetStitchSettings(int32_t layer, int32_t option);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getLayer() const { return layer_; }
    int32_t getOption() const { return option_; }

private:
    int32_t layer_ = 2;
    int32_t option_ = 1;
};

}  // namespace MSBI
