#pragma once
// Ends the emulator process at once with exit code 0: no exit handlers, no destructors of static
// objects, no phase of the system's life cycle. Tests replace the exit through the hook.
#include "uici/iuiaction.h"

namespace UICSim {

class CUISimActionTerminate : public UICI::IUIAction {
public:
    using ExitHook = void (*)(int code);

    void performWithValue(float value) override;

    // Null restores the runtime's quick exit.
    static void setExitHook(ExitHook hook);
};

}  // namespace UICSim
