#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgPTUserConfirmed : public CMsg {
public:
    static constexpr int32_t TYPE = 34;

    explicit CMsgPTUserConfirmed(int32_t confirmation);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getConfirmation() const { return confirmation_; }

private:
    int32_t confirmation_ = 0;
};

}  // namespace MSBI
