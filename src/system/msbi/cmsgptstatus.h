#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgPTStatus : public TMsg<CMsgPTStatus, 33, "MsgPTStatus", &IMsgHandler::onMsgPTStatus> {
public:
    CMsgPTStatus(int32_t test, bool enabled, int32_t status) : enabled_(enabled), status_(status), test_(test) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    bool getEnabled() const { return enabled_; }
    int32_t getStatus() const { return status_; }
    int32_t getTest() const { return test_; }

private:
    bool enabled_ = false;
    int32_t status_ = 0;
    int32_t test_ = 0;
};

}  // namespace MSBI
