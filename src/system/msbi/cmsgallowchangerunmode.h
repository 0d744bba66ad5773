#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgAllowChangeRunMode
    : public TMsg<CMsgAllowChangeRunMode, 23, "MsgAllowChangeRunMode", &IMsgHandler::onMsgAllowChangeRunMode> {
public:
    explicit CMsgAllowChangeRunMode(bool allowed) : allowed_(allowed) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    bool getAllowed() const { return allowed_; }

private:
    bool allowed_ = false;
};

}  // namespace MSBI
