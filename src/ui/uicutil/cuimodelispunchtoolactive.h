#pragma once
// Active (value 1) while the stitch plate or else the needle is "PUNCH", over
// the cache's adapters of both: one model for the whole UI, made on first use.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICUtil {

class CUIModelIsPunchToolActive : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kStitchPlateName = PARI::TQX_STITCH_PLATE_NAME;
    static constexpr int32_t kNeedleName = PARI::TQX_NEEDLE_NAME;

    // Observes the cache's adapters of both names; fatal for a null cache.
    explicit CUIModelIsPunchToolActive(UICI::CUIParameters* parameters);
    ~CUIModelIsPunchToolActive() override;

    bool isActive() override;
    float value() override { return isActive() ? 1.0f : 0.0f; }
    float maximum() override { return 1.0f; }
    float minimum() override { return 0.0f; }
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* plate_ = nullptr;
    UICI::CUIParamAdapter* needle_ = nullptr;
};

// The one model, made on the first call with the cache given; later calls return it whatever
// they give. No reference for the caller.
CUIModelIsPunchToolActive* getIsPunchToolActiveModel(UICI::CUIParameters* parameters);

}  // namespace UICUtil
