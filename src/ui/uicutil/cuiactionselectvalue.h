#pragma once
// Sets a value model to a fixed value. As a thing of its container it holds a reference to
// itself from create to terminate.
#include "uici/iuiaction.h"
#include "uici/iuithing.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICUtil {

class CUIActionSelectValue : public UICI::IUIThing, public UICI::IUIAction {
public:
    // A null model makes the action do nothing; the model is retained.
    CUIActionSelectValue(UIF::CUIFValueModel* model, float value);
    ~CUIActionSelectValue() override;

    void performWithValue(float value) override;
    bool create() override;
    void terminate() override;

private:
    float value_;
    UIF::CUIFValueModel* model_;
};

}  // namespace UICUtil
