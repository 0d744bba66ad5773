#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgSrcCommand : public TMsg<CMsgSrcCommand, 7, "MsgSrcCommand", &IMsgHandler::onMsgSrcCommand> {
public:
    explicit CMsgSrcCommand(int32_t command) : command_(command) {}

    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getCommand() const { return command_; }

private:
    int32_t command_ = 0;
};

}  // namespace MSBI
