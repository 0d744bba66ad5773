#include "msbi/cmsgsrccommand.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgSrcCommand::CMsgSrcCommand(int32_t command) : command_(command) {}

const char* CMsgSrcCommand::getName() const { return "MsgSrcCommand"; }

int32_t CMsgSrcCommand::getType() const { return TYPE; }

void CMsgSrcCommand::accept(IMsgHandler* handler) { handler->onMsgSrcCommand(this); }

BTI::ITypedWriter& CMsgSrcCommand::streamFields(BTI::ITypedWriter& writer) const {
    switch (command_) {
        case 0:
            return writer << "eStart";
        case 1:
            return writer << "eStep";
        case 2:
            return writer << "eStop";
        default:
            return writer << "invalid command";
    }
}

}  // namespace MSBI
