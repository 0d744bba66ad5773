#include "msbi/cmsgenterproductiontestmode.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"
#include "symi/erunmodes.h"

namespace MSBI {

CMsgEnterProductionTestMode::CMsgEnterProductionTestMode() = default;

CMsgEnterProductionTestMode::CMsgEnterProductionTestMode(int32_t subMode) : subMode_(subMode) {}

const char* CMsgEnterProductionTestMode::getName() const { return "MsgEnterProductionTestMode"; }

int32_t CMsgEnterProductionTestMode::getType() const { return TYPE; }

void CMsgEnterProductionTestMode::accept(IMsgHandler* handler) { handler->onMsgEnterProductionTestMode(this); }

BTI::ITypedWriter& CMsgEnterProductionTestMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
