#include "uicutil/iuiwinexceptions.h"

namespace UICUtil {

IUIWinExceptions::IUIWinExceptions(CUIModelExceptions* model)
    : IUIWinList(model, "uicutil/iuiwinexceptions"), model_(model), traceLog_(new CUITraceLog()) {
    traceLog_->create();
}

IUIWinExceptions::~IUIWinExceptions() {
    close();
    traceLog_->terminate();
}

}  // namespace UICUtil
