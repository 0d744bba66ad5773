#include "msbi/cmsgentersetupmode.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"
#include "symi/erunmodes.h"

namespace MSBI {

CMsgEnterSetupMode::CMsgEnterSetupMode() = default;

CMsgEnterSetupMode::CMsgEnterSetupMode(int32_t subMode) : subMode_(subMode) {}

const char* CMsgEnterSetupMode::getName() const { return "MsgEnterSetupMode"; }

int32_t CMsgEnterSetupMode::getType() const { return TYPE; }

void CMsgEnterSetupMode::accept(IMsgHandler* handler) { handler->onMsgEnterSetupMode(this); }

BTI::ITypedWriter& CMsgEnterSetupMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
