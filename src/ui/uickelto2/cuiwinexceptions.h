#pragma once
// The dialog of the error reports announced on the bus: two reports per page,
// OK to acknowledge them all, and the log card.
#include "uicutil/iuiwinexceptions.h"

namespace UICKelto2 {

class CUIWinExceptions : public UICUtil::IUIWinExceptions {
public:
    explicit CUIWinExceptions(UICUtil::CUIModelExceptions* model) : IUIWinExceptions(model) {}

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
