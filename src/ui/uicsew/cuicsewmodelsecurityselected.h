#pragma once
// Active while the needle or the stitch plate in use differs from its default.
#include <cstdint>
#include <iterator>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelSecuritySelected : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kNeedleWidth = 65;
    static constexpr int32_t kStitchPlateWidth = 67;
    static constexpr int32_t kStitchPlateName = PARI::TQX_STITCH_PLATE_NAME;
    static constexpr int32_t kNeedleName = PARI::TQX_NEEDLE_NAME;

    // Observes the cache's adapters of the four ids; fatal for a null cache.
    explicit CUICSewModelSecuritySelected(UICI::CUIParameters* parameters);
    ~CUICSewModelSecuritySelected() override;

    bool isActive() override;
    void modelChanged() override { notifyObservers(); }

private:
    static constexpr int32_t kIds[] = {kStitchPlateWidth, kStitchPlateName, kNeedleWidth, kNeedleName};

    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* adapters_[std::size(kIds)] = {};
};

}  // namespace UICSew
