#pragma once
// Active (value 1) while the current pattern has a pattern number. One instance for the
// program, made by its getter.
#include <cstdint>

#include "pari/paramids.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICI {
class CUIParamAdapter;
class CUIParameters;
}  // namespace UICI

namespace UICSew {

class CUICSewModelHasPatternNumber : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    static constexpr int32_t kPatternNumber = PARI::SEW_PATTERN_NUMBER;
    static constexpr int32_t kElementPointerIndex = PARI::SEW_ELEMENT_POINTER_INDEX;

    // Made on the first call with the cache given; later calls return it whatever they give.
    static CUICSewModelHasPatternNumber* instance(UICI::CUIParameters* parameters);

    // Observes the cache's adapters of both ids; fatal for a null cache.
    explicit CUICSewModelHasPatternNumber(UICI::CUIParameters* parameters);
    ~CUICSewModelHasPatternNumber() override;

    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1 : 0; }
    void modelChanged() override { notifyObservers(); }

private:
    UICI::CUIParameters* parameters_;
    UICI::CUIParamAdapter* number_ = nullptr;
    UICI::CUIParamAdapter* pointer_ = nullptr;

    static inline CUICSewModelHasPatternNumber* instance_ = nullptr;
};

}  // namespace UICSew
