#pragma once
// Behind the embroidery screen's security indicator: active when the fitted
// stitch plate does not suit embroidery with the cutting tool in use, or when
// a needle other than the default one is selected. Reads the last announced
// parameters when asked. UI thread only.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifpresentationmodel.h"

namespace UICEby {

class CUICEbyModelSecuritySelected : public UIF::CUIFPresentationModel,
                                     public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    static constexpr int32_t kStitchPlateParameter = 525;  // TQX_STITCH_PLATE_NAME
    static constexpr int32_t kNeedleParameter = 534;       // TQX_NEEDLE_NAME
    static constexpr int32_t kCuttingToolParameter = 495;  // EBY_USE_CUTTING_TOOL

    CUICEbyModelSecuritySelected();
    ~CUICEbyModelSecuritySelected() override;

    bool isActive() override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
};

}  // namespace UICEby
