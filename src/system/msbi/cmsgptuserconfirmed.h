#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgPTUserConfirmed
    : public TMsg<CMsgPTUserConfirmed, 34, "MsgPTUserConfirmed", &IMsgHandler::onMsgPTUserConfirmed> {
public:
    explicit CMsgPTUserConfirmed(int32_t confirmation) : confirmation_(confirmation) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getConfirmation() const { return confirmation_; }

private:
    int32_t confirmation_ = 0;
};

}  // namespace MSBI
