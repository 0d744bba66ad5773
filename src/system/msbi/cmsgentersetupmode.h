#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterSetupMode : public TMsg<CMsgEnterSetupMode, 16, "MsgEnterSetupMode", &IMsgHandler::onMsgEnterSetupMode> {
public:
    CMsgEnterSetupMode() = default;
    explicit CMsgEnterSetupMode(int32_t subMode) : subMode_(subMode) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getSubMode() const { return subMode_; }

private:
    int32_t subMode_ = 0;
};

}  // namespace MSBI
