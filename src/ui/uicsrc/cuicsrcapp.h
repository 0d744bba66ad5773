#pragma once
// The service sub-application base: its product layer adds the windows and key
// bindings. It remembers the modes its main window was last shown for.
#include <cstdint>

#include "uici/iuisubapp.h"

namespace UICSrc {

class CUICSrcApp : public UICI::IUISubApp {
public:
    ~CUICSrcApp() override;

    void showMainWindow(int32_t runMode, int32_t subMode) override;

    // -1 until the main window was shown.
    int32_t shownRunMode() const { return shownRunMode_; }
    int32_t shownSubMode() const { return shownSubMode_; }

protected:
    CUICSrcApp(OMThread* thread, const char* className);

    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    int32_t shownRunMode_ = -1;
    int32_t shownSubMode_ = -1;
};

}  // namespace UICSrc
