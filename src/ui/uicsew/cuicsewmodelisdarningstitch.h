#pragma once
// 1 while the current pattern is a darning stitch (its darning length has a value), else 0.
// One instance for the program, made by its getter.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelIsDarningStitch : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kDarningLength = PARI::SEW_PATTERN_DARNING_LENGTH;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelIsDarningStitch* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapter of the darning length; fatal for a null cache.
    explicit CUICSewModelIsDarningStitch(UICI::CUIParameters* parameters);
    ~CUICSewModelIsDarningStitch() override;

    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1 : 0; }
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* length_ = nullptr;

    static inline CUICSewModelIsDarningStitch* instance_ = nullptr;
};

}  // namespace UICSew
