#pragma once
// Selected while the current pattern is wider than every width range of the mounted stitch
// plate. One instance for the program, made by its getter.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifpresentationmodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelStitchPlateAlerted : public UIF::CUIFPresentationModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kMachineRangeX = PARI::SEW_MACHINE_RANGE_X;
    static constexpr int32_t kScaleX = PARI::SEW_SCALE_X;
    static constexpr int32_t kPlateWidthRange = PARI::TQX_STITCH_PLATE_WIDTH_RANGE;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelStitchPlateAlerted* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of the plate's ranges and the X scale; fatal for a null cache.
    explicit CUICSewModelStitchPlateAlerted(UICI::CUIParameters* parameters);
    ~CUICSewModelStitchPlateAlerted() override;

    bool isSelected() override;
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* plate_ = nullptr;
    UICI::CUIParamAdapter* scale_ = nullptr;

    static inline CUICSewModelStitchPlateAlerted* instance_ = nullptr;
};

}  // namespace UICSew
