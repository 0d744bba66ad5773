#pragma once
// The maintenance window: the help page of the due lubrication (which the user
// may confirm) or maintenance.
#include "uicutil/iuiwinmaintenance.h"

namespace UICKelto2 {

class CUIWinMaintenance : public UICUtil::IUIWinMaintenance {
public:
    static constexpr int32_t kLubricationDue = 1;
    static constexpr int32_t kMaintenanceDue = 2;
    static constexpr const char* kLubricationPage = "t058.htm";
    static constexpr const char* kMaintenancePage = "m23.htm";
    static constexpr float kKnobSweep = 720;
    // The names beside the lubrication card's two buttons: the tick confirms the lubrication
    // done (it resets the lubrication counter), the cross below the page closes without it.
    static constexpr const char* kConfirmName = "Lubrication done";
    static constexpr const char* kCancelName = "Cancel";

    explicit CUIWinMaintenance(UICUtil::CUIModelMaintenance* model) : IUIWinMaintenance(model) {}

    UIF::CUIFPanel* createRootWidget() override;
};

}  // namespace UICKelto2
