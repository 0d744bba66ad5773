#include "msbi/cmsgptuserconfirmed.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"

namespace MSBI {

CMsgPTUserConfirmed::CMsgPTUserConfirmed(int32_t confirmation) : confirmation_(confirmation) {}

const char* CMsgPTUserConfirmed::getName() const { return "MsgPTUserConfirmed"; }

int32_t CMsgPTUserConfirmed::getType() const { return TYPE; }

void CMsgPTUserConfirmed::accept(IMsgHandler* handler) { handler->onMsgPTUserConfirmed(this); }

BTI::ITypedWriter& CMsgPTUserConfirmed::streamFields(BTI::ITypedWriter& writer) const {
    writer << " Confirmation: ";
    if (confirmation_ == 0)
        writer << "eConfirmedOK";
    else if (confirmation_ == 1)
        writer << "eConfirmedCancelled";
    return writer;
}

}  // namespace MSBI
