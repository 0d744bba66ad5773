#include "emmcmdng/ctieonstitches.h"

#include "emmcmdng/cebyparameteraccess.h"
#include "pari/paramids.h"

namespace EMMCmdNG {

namespace {
constexpr int32_t kTieOnTieUpStitches = PARI::TQX_TIE_UP_STITCHES;
}  // namespace

CTieOnStitches::CTieOnStitches() { enable(); }

CTieOnStitches::~CTieOnStitches() { disable(); }

void CTieOnStitches::onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart&) {
    if (CEbyParameterAccess::readLong(kTieOnTieUpStitches, 0) != 0) myStitchesAreTiedOn = true;
    confirm();
}

}  // namespace EMMCmdNG
