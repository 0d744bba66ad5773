#include "msbi/cmsgenterstitchregulatormode.h"

#include "bti/itypedwriter.h"
#include "msbi/imsghandler.h"
#include "symi/erunmodes.h"

namespace MSBI {

CMsgEnterStitchRegulatorMode::CMsgEnterStitchRegulatorMode() = default;

CMsgEnterStitchRegulatorMode::CMsgEnterStitchRegulatorMode(int32_t subMode) : subMode_(subMode) {}

const char* CMsgEnterStitchRegulatorMode::getName() const { return "MsgEnterStitchRegulatorMode"; }

int32_t CMsgEnterStitchRegulatorMode::getType() const { return TYPE; }

void CMsgEnterStitchRegulatorMode::accept(IMsgHandler* handler) { handler->onMsgEnterStitchRegulatorMode(this); }

BTI::ITypedWriter& CMsgEnterStitchRegulatorMode::streamFields(BTI::ITypedWriter& writer) const {
    return writer << " SubMode: " << SYMI::getSubModeName(subMode_);
}

}  // namespace MSBI
