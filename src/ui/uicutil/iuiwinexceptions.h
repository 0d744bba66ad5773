#pragma once
// The exceptions window's behaviour: it opens (with the select beep) while its
// model lists something and closes when the list is empty; the product layer
// builds its widget tree. It owns the trace log its log card shows.
#include "uici/iuiwinadapter.h"
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuitracelog.h"
#include "uif/cuifmodelcb.h"

namespace UIF {
class CUIFPanel;
}

namespace UICUtil {

class IUIWinExceptions : public UICI::IUIWinAdapter, public UIF::CUIFModelCB {
public:
    // Fatal for a null model; retains and observes it. Makes its trace log.
    explicit IUIWinExceptions(CUIModelExceptions* model);
    // Closes, stops observing and releases the model; ends the trace log.
    ~IUIWinExceptions() override;

    void close() override;
    void modelChanged() override;
    // Builds the tree and opens it in a dialog; nothing while shown.
    void show();

    virtual UIF::CUIFPanel* createRootWidget() = 0;

    CUIModelExceptions* model() const { return model_; }
    CUITraceLog* traceLogModel() const { return traceLog_; }
    bool isShown() const { return shown_; }
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    bool shown_ = false;
    UIF::CUIFPanel* root_ = nullptr;
    CUIModelExceptions* model_;
    CUITraceLog* traceLog_;
};

}  // namespace UICUtil
