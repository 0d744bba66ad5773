#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSrcCommand : public CMsg {
public:
    static constexpr int32_t TYPE = 7;

    explicit CMsgSrcCommand(int32_t command);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getCommand() const { return command_; }

private:
    int32_t command_ = 0;
};

}  // namespace MSBI
