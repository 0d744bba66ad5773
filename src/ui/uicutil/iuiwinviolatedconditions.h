#pragma once
// The violated-conditions window's behaviour: the list window over the
// violated conditions; the product layer builds its widget tree.
#include "uicutil/cuimodelviolatedconditions.h"
#include "uicutil/iuiwinlist.h"

namespace UICUtil {

class IUIWinViolatedConditions : public IUIWinList {
public:
    // Fatal for a null model; retains and observes it.
    explicit IUIWinViolatedConditions(CUIModelViolatedConditions* model)
        : IUIWinList(model, "uicutil/iuiwinviolatedconditions"), model_(model) {}

    CUIModelViolatedConditions* model() const { return model_; }

private:
    CUIModelViolatedConditions* model_;
};

}  // namespace UICUtil
