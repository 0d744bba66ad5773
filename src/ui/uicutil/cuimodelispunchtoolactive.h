#pragma once
// Active (value 1) while the stitch plate or else the needle is "PUNCH": one
// model for the whole UI, made on first use.
#include "pari/cmsgparparameterchanged.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelIsPunchToolActive : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                                  public UIF::CUIFValueModel {
public:
    static constexpr int32_t kStitchPlateName = 525;
    static constexpr int32_t kNeedleName = 534;

    CUIModelIsPunchToolActive();
    ~CUIModelIsPunchToolActive() override;

    bool isActive() override;
    float value() override { return isActive() ? 1.0f : 0.0f; }
    float maximum() override { return 1.0f; }
    float minimum() override { return 0.0f; }

    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
};

// The one model, made on first use; no reference for the caller.
CUIModelIsPunchToolActive* getIsPunchToolActiveModel();

}  // namespace UICUtil
