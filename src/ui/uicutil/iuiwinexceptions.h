#pragma once
// The exceptions window's behaviour: the list window over the reported
// exceptions; the product layer builds its widget tree. It owns the trace log
// its log card shows.
#include "uicutil/cuimodelexceptions.h"
#include "uicutil/cuitracelog.h"
#include "uicutil/iuiwinlist.h"

namespace UICUtil {

class IUIWinExceptions : public IUIWinList {
public:
    // Fatal for a null model; retains and observes it. Makes its trace log.
    explicit IUIWinExceptions(CUIModelExceptions* model);
    // Closes before it ends the trace log; the list window then releases the model.
    ~IUIWinExceptions() override;

    CUIModelExceptions* model() const { return model_; }
    CUITraceLog* traceLogModel() const { return traceLog_; }

private:
    CUIModelExceptions* model_;
    CUITraceLog* traceLog_;
};

}  // namespace UICUtil
