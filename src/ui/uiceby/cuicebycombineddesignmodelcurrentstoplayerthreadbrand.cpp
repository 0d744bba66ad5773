#include "uiceby/cuicebycombineddesign.h"

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uepi/istoplayer.h"
#include "uepi/ithreaddata.h"
#include "uiceby/uicebycombineddesignhelpers.h"

namespace UICEby {

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::refresh() {
    UEPI::IStopLayer* layer = owner_->getCurrentStopLayer();
    UEPI::IThreadData* thread = combined::threadOf(layer);
    combined::copyThreadText(text_, thread != nullptr ? thread->getBrand() : nullptr);
    if (thread != nullptr && text_[0] != '\0') {
        const int32_t tool = getCutToolNumber(layer);
        if (tool != 0) {
            publishCuttingTool(tool);
        } else {
            publishNoCuttingTool();
        }
    }
    notifyObservers();
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::publishNoCuttingTool() {
    const MMU::CRcPtrConst<PARI::CParameter> last =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kCuttingToolParameter);
    const PARI::CVariant* value = last.isNull() ? nullptr : last->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !value->isNumeric() || value->asLong() > 0) publishCuttingTool(0);
}

void CUICEbyCombinedDesign::CModelCurrentStopLayerThreadBrand::publishCuttingTool(int32_t tool) {
    CMsgPARParameterChangedSender::send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(static_cast<uint16_t>(kCuttingToolParameter), new PARI::CVariant(tool))));
}

}  // namespace UICEby
