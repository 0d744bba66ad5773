#pragma once
// Behind the embroidery screen's security indicator: active when the fitted
// stitch plate does not suit embroidery with the cutting tool in use, or when
// a needle other than the default one is selected. Observes the cache's adapters
// of the three and reads the last announced parameters when asked. UI thread only.
#include <cstdint>
#include <iterator>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICEby {

class CUICEbyModelSecuritySelected : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kStitchPlateParameter = PARI::TQX_STITCH_PLATE_NAME;
    static constexpr int32_t kNeedleParameter = PARI::TQX_NEEDLE_NAME;
    static constexpr int32_t kCuttingToolParameter = PARI::EBY_USE_CUTTING_TOOL;

    // Fatal for a null cache.
    explicit CUICEbyModelSecuritySelected(UICI::CUIParameters* parameters);
    ~CUICEbyModelSecuritySelected() override;

    bool isActive() override;
    void modelChanged() override { notifyObservers(); }

private:
    static constexpr int32_t kIds[] = {kStitchPlateParameter, kNeedleParameter, kCuttingToolParameter};

    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* adapters_[std::size(kIds)] = {};
};

}  // namespace UICEby
