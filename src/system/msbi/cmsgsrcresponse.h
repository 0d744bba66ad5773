#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSrcResponse : public CMsg {
public:
    static constexpr int32_t TYPE = 8;

    explicit CMsgSrcResponse(uint32_t response);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    uint32_t getResponse() const { return response_; }

private:
    uint32_t response_ = 0;
};

}  // namespace MSBI
