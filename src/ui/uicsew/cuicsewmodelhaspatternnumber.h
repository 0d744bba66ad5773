#pragma once
// Active (value 1) while the current pattern has a pattern number. One instance for the
// program, made by its getter.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewModelHasPatternNumber : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                     public UIF::CUIFValueModel {
public:
    static constexpr int32_t kPatternNumber = 582;
    static constexpr int32_t kElementPointerIndex = 575;

    CUICSewModelHasPatternNumber();
    ~CUICSewModelHasPatternNumber() override;

    // The one instance, made on the first call on the thread that is to receive its notices.
    static CUICSewModelHasPatternNumber* getHasPatternNumberModel();

    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1 : 0; }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    static inline CUICSewModelHasPatternNumber* instance_ = nullptr;
};

}  // namespace UICSew
