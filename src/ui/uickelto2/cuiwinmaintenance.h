#pragma once
// The maintenance window: an empty screen until its layout exists.
#include "uicutil/iuiwinmaintenance.h"

namespace UICKelto2 {

class CUIWinMaintenance : public UICUtil::IUIWinMaintenance {
public:
    explicit CUIWinMaintenance(UICUtil::CUIModelMaintenance* model) : IUIWinMaintenance(model) {}

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
