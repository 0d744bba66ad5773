#pragma once
// The bobbin winder speed window's behaviour: open while the winder is switched
// on, built when it opens; the product layer builds its tree.
#include "uici/iuiwinadapter.h"
#include "uicutil/cuimodelbobbinwinderspeed.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

class IUIWinBobbinWinderSpeed : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // Fatal for a null model; retains and observes it.
    explicit IUIWinBobbinWinderSpeed(CUIModelBobbinWinderSpeed* model);
    ~IUIWinBobbinWinderSpeed() override;

    void close() override;
    void modelChanged() override;
    void show();
    // From the model's cache.
    UICI::CUIParamAdapter* parameterAdapter(int32_t number) override;

    virtual UIF::CUIFPanel* createRootWidget() = 0;

    CUIModelBobbinWinderSpeed* model() const { return model_; }
    bool isShown() const { return shown_; }
    // The shown tree's root; none while hidden.
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    bool shown_ = false;
    UIF::CUIFPanel* root_ = nullptr;
    CUIModelBobbinWinderSpeed* model_;
};

}  // namespace UICUtil
