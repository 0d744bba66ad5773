#pragma once
// The violated-conditions window's behaviour: it opens (with the select beep) while its
// model lists something and closes when the list is empty; the product layer
// builds its widget tree.
#include "uici/iuiwinadapter.h"
#include "uicutil/cuimodelviolatedconditions.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

class IUIWinViolatedConditions : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // Fatal for a null model; retains and observes it.
    explicit IUIWinViolatedConditions(CUIModelViolatedConditions* model);
    // Closes, stops observing and releases the model.
    ~IUIWinViolatedConditions() override;

    void close() override;
    void modelChanged() override;
    // Builds the tree and opens it in a dialog; nothing while shown.
    void show();

    virtual UIF::CUIFPanel* createRootWidget() = 0;

    CUIModelViolatedConditions* model() const { return model_; }
    bool isShown() const { return shown_; }
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    bool shown_ = false;
    UIF::CUIFPanel* root_ = nullptr;
    CUIModelViolatedConditions* model_;
};

}  // namespace UICUtil
