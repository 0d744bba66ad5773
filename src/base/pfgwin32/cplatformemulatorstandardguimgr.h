#pragma once
// The emulator's control window: exists only when the registry value
// "DisplayItems" below "Software\Corvane\Tqx\PFGWin32" is not 0. Its bridge
// runs on the UI thread "WinThread" (thread owner "PFGWin32"), its windows on
// the window layer's own thread; without a display the headless layer runs.
#include <memory>

#include "thmi/ithreadowner.h"

namespace platform {
class ControlWindows;
}

namespace PFGWin32 {

class CGuiEnvironment;
class CGuiEnvironmentCreator;

class CPlatformEmulatorStandardGuiMGR {
public:
    class CPFGWin32ThreadOwnerConfiguration : public THMI::IThreadOwner {
    public:
        const char* getName() const override { return "PFGWin32"; }
        bool needsWinThread() const override { return true; }
        uint32_t getDefaultPriority() const override { return 30; }
    };

    static constexpr const char* kKey = "Software\\Corvane\\Tqx\\PFGWin32";

    // Nothing while "DisplayItems" is 0; a second manager is fatal.
    static void createInstance();
    // Also ends the bridge and the window layer (the end of the program).
    static void deleteInstance();
    static CPlatformEmulatorStandardGuiMGR* getInstance();
    // "DisplayItems" not 0; written as 0 when it cannot be read.
    static bool isDisplayItemsEnabled();
    // The window layer's backend is taken instead of the display's (tests).
    static void useWindows(std::unique_ptr<platform::ControlWindows> windows);

    platform::ControlWindows* getWindows() const { return windows_.get(); }
    ~CPlatformEmulatorStandardGuiMGR();

private:
    CPlatformEmulatorStandardGuiMGR();

    CPFGWin32ThreadOwnerConfiguration owner_;
    std::unique_ptr<platform::ControlWindows> windows_;
    std::unique_ptr<CGuiEnvironmentCreator> creator_;
    CGuiEnvironment* environment_ = nullptr;
};

}  // namespace PFGWin32
