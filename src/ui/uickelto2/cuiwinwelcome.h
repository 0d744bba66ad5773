#pragma once
// The full screen shown while the machine starts: the start-up animation with
// the welcome text, and the debug-mode sequence. Its root goes straight into the
// window manager's root window, not into a dialog.
#include "pari/paramids.h"
#include "uicutil/iuiwinwelcome.h"

namespace peg {
class PegThing;
}

namespace UIF {
class CUIFPanel;
}

namespace UICKelto2 {

class CUIWinWelcome : public UICUtil::IUIWinWelcome {
public:
    static constexpr int32_t kWelcomeText = PARI::TQX_WELCOME_TEXT;
    static constexpr int32_t kDebugStepTicks = 60;

    CUIWinWelcome();
    ~CUIWinWelcome() override;

    // Builds the tree into the parent; nothing while open or without a parent.
    void open(peg::PegThing* parent);
    void close() override;

    bool isOpen() const { return root_ != nullptr; }
    UIF::CUIFPanel* rootWidget() const { return root_; }

private:
    UIF::CUIFPanel* root_ = nullptr;
};

}  // namespace UICKelto2
