#pragma once
// How far another value model is set from its default, as a percentage of the
// room between the default and its maximum (above) or minimum (below): -100
// to 100. Armed, a change runs the shown value up from 0 in steps of 5 every
// 50 ms.
#include "msgi/cmsgtimer.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifvaluemodel.h"

namespace UICUtil {

class CUIModelModifiedPercentage : public UIF::CUIFValueModel,
                                   public UIF::CUIFModelCB,
                                   public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    // Fatal for a null model.
    CUIModelModifiedPercentage(UIF::CUIFValueModel* observedModel, bool animateNextChange);
    ~CUIModelModifiedPercentage() override;

    bool isActive() override;
    bool isVisible() override;
    float maximum() override { return 100.0f; }
    float minimum() override { return -100.0f; }
    float value() override { return shownPercentage_; }

    void modelChanged() override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;

    bool isArmed() const { return animateNextChange_; }

private:
    void computePercentage();

    bool animateNextChange_;
    float shownPercentage_ = 0.0f;
    float targetPercentage_ = 0.0f;
    UIF::CUIFValueModel* observedModel_;
};

}  // namespace UICUtil
