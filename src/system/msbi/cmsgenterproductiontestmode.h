#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEnterProductionTestMode : public TMsg<CMsgEnterProductionTestMode, 18, "MsgEnterProductionTestMode",
                                                &IMsgHandler::onMsgEnterProductionTestMode> {
public:
    CMsgEnterProductionTestMode() = default;
    explicit CMsgEnterProductionTestMode(int32_t subMode) : subMode_(subMode) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getSubMode() const { return subMode_; }

private:
    int32_t subMode_ = 0;
};

}  // namespace MSBI
