#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgAllowChangeRunMode : public CMsg {
public:
    static constexpr int32_t TYPE = 23;

    explicit CMsgAllowChangeRunMode(bool allowed);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    bool getAllowed() const { return allowed_; }

private:
    bool allowed_ = false;
};

}  // namespace MSBI
