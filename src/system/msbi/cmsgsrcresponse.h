#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSrcResponse : public TMsg<CMsgSrcResponse, 8, "MsgSrcResponse", &IMsgHandler::onMsgSrcResponse> {
public:
    explicit CMsgSrcResponse(uint32_t response) : response_(response) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    uint32_t getResponse() const { return response_; }

private:
    uint32_t response_ = 0;
};

}  // namespace MSBI
