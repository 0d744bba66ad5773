#include "swc/cinopinserttieupstitches.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : uint16_t {
    kPatternTieUp = PARI::SEW_TIE_UP_STITCHES,
    kMachineTieUp = PARI::TQX_TIE_UP_STITCHES,
};

}  // namespace

CInOpInsertTieUpStitches::CInOpInsertTieUpStitches(ISewingController* controller) : CInOperation(controller) {}

void CInOpInsertTieUpStitches::onParamChanged(const ConstParameterPtr& parameter) {
    if (PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) {
        const int32_t count = parameter->getValue(PARI::CParameter::TEMP, true)->asLong();
        if (count > 0 && parameter->getId() == kPatternTieUp) {
            controller().releaseDedicatedTieUpStitches(0);
            send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kPatternTieUp, new PARI::CVariant(count))));
        } else if (count > 0 && parameter->getId() == kMachineTieUp) {
            controller().releaseDedicatedTieUpStitches(count);
        }
    }
    CInOperation::onParamChanged(parameter);
}

}  // namespace SWC
