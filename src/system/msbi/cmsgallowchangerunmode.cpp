#include "msbi/cmsgallowchangerunmode.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgAllowChangeRunMode::CMsgAllowChangeRunMode(bool allowed) : allowed_(allowed) {}

const char* CMsgAllowChangeRunMode::getName() const { return "MsgAllowChangeRunMode"; }

int32_t CMsgAllowChangeRunMode::getType() const { return TYPE; }

void CMsgAllowChangeRunMode::accept(IMsgHandler* handler) { handler->onMsgAllowChangeRunMode(this); }

BTI::ITypedWriter& CMsgAllowChangeRunMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << (allowed_ ? "Allowed" : "NOT Allowed");
}

}  // namespace MSBI
