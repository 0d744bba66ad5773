#pragma once
// Makes the bridge on the UI thread: the start-up thread sends the start
// event and waits until the environment exists.
#include <memory>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "platform/eventflag.h"

namespace platform {
class ControlWindows;
}

namespace PFGWin32 {

class CGuiEnvironment;
class evPFGWin32Startup;

class CGuiEnvironmentCreator : public OMReactive {
public:
    explicit CGuiEnvironmentCreator(OMThread* thread);
    ~CGuiEnvironmentCreator() override;

    // Start-up thread: returns once the environment exists.
    void startGui(platform::ControlWindows* windows);
    // UI thread; a second environment is fatal.
    void createEnvironment(platform::ControlWindows* windows);
    CGuiEnvironment* getEnvironment() const { return environment_; }
    // Hands the environment over (it outlives the creator).
    CGuiEnvironment* releaseEnvironment();

private:
    void onStartup(evPFGWin32Startup& event);

    OMStatechartOf<CGuiEnvironmentCreator> chart_;
    platform::EventFlag ready_;
    CGuiEnvironment* environment_ = nullptr;
};

}  // namespace PFGWin32
