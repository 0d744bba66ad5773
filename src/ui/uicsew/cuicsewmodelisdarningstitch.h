#pragma once
// 1 while the current pattern is a darning stitch (its darning length has a value), else 0.
// One instance for the program, made by its getter.
#include <cstdint>

#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICSew {

class CUICSewModelIsDarningStitch : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                    public UIF::CUIFValueModel {
public:
    static constexpr int32_t kDarningLength = 395;

    CUICSewModelIsDarningStitch();
    ~CUICSewModelIsDarningStitch() override;

    // The one instance, made on the first call on the thread that is to receive its notices.
    static CUICSewModelIsDarningStitch* getIsDarningStitchModel();

    bool isActive() override;
    float maximum() override { return 1; }
    float minimum() override { return 0; }
    float value() override { return isActive() ? 1 : 0; }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    static inline CUICSewModelIsDarningStitch* instance_ = nullptr;
};

}  // namespace UICSew
