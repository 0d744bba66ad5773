#include "emmcmd/ccmdemmstitchingstatus.h"

#include "cmdi/icmdfactory.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/iebydesign.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMStitchingStatus::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMStitchingStatus(); });
}

void CCmdEMMStitchingStatus::describeAttributes(SERI::ISerContext&) {}

void CCmdEMMStitchingStatus::execute() {
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (design == nullptr || design->getStitchCount() == 0) {
        fail();
        return;
    }
    // EBY_STITCH_INDEX
    uint32_t stitchIndex = 0;
    const MMU::CRcPtrConst<PARI::CParameter> parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(PARI::EBY_STITCH_INDEX);
    if (!parameter.isNull()) {
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        if (value != nullptr && value->isNumeric()) stitchIndex = static_cast<uint32_t>(value->asLong());
    }
    send(stitchIndex, static_cast<uint32_t>(design->getCurrentLayerIndex()), design->getLayerRemainingMinutes(),
         design->getTotalRemainingMinutes());
    succeed();
}

}  // namespace EMMCmd
