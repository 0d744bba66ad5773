#include "msbi/cmsgenterservicemode.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"
#include "symi/erunmodes.h"

namespace MSBI {

CMsgEnterServiceMode::CMsgEnterServiceMode() = default;

CMsgEnterServiceMode::CMsgEnterServiceMode(int32_t subMode) : subMode_(subMode) {}

const char* CMsgEnterServiceMode::getName() const { return "MsgEnterServiceMode"; }

int32_t CMsgEnterServiceMode::getType() const { return TYPE; }

void CMsgEnterServiceMode::accept(IMsgHandler* handler) { handler->onMsgEnterServiceMode(this); }

BTI::ITypedWriter& CMsgEnterServiceMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
