#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterServiceMode
    : public TMsg<CMsgEnterServiceMode, 17, "MsgEnterServiceMode", &IMsgHandler::onMsgEnterServiceMode> {
public:
    CMsgEnterServiceMode() = default;
    explicit CMsgEnterServiceMode(int32_t subMode) : subMode_(subMode) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getSubMode() const { return subMode_; }

private:
    int32_t subMode_ = 0;
};

}  // namespace MSBI
