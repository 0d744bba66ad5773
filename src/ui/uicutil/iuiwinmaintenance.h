#pragma once
// The maintenance window's behaviour: shown modally while a reminder is due; the
// product layer builds its tree.
#include "uici/iuiwinadapter.h"
#include "uicutil/cuimodelmaintenance.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

class IUIWinMaintenance : public UIF::CUIFModelCB, public UICI::IUIWinAdapter {
public:
    // Fatal for a null model; retains and observes it.
    explicit IUIWinMaintenance(CUIModelMaintenance* model);
    ~IUIWinMaintenance() override;

    void modelChanged() override;
    virtual UIF::CUIFPanel* createRootWidget() = 0;
    void close() override;
    // Returns when the dialog has closed.
    void show();

    CUIModelMaintenance* model() const { return model_; }
    bool isShown() const { return shown_; }
    // The shown tree's root; none while hidden.
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    bool shown_ = false;
    UIF::CUIFPanel* root_ = nullptr;
    CUIModelMaintenance* model_;
};

}  // namespace UICUtil
