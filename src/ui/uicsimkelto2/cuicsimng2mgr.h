#pragma once
// The manager of the simulation frame, on the UI thread: it makes the simulation sub-application
// and its window, installs the window as the UI host's window manager, drives the
// sub-application through the system's life cycle, and attaches the emulated embroidery module
// in the embroidery run mode (detaching it in the sewing run mode).
#include "pfei/cmsgpfechangeitemvalue.h"
#include "symi/isubsystemmgr.h"

namespace UICSim {
class CUISimulation;
}

namespace UICSimKelto2 {

class CUIWinSimulation;

class CUICSimNG2MGR : public SYMI::ISubSystemMGR, public PFEI::CMsgPFEChangeItemValue::CMsgPFEChangeItemValueSender {
public:
    static constexpr uint32_t kDefaultPriority = 29;

    CUICSimNG2MGR() = default;
    // Keeps the window and the sub-application.
    ~CUICSimNG2MGR() override;

    const char* getName() const override { return "CUICSimNG1MGR"; }
    bool needsWinThread() const override { return true; }
    uint32_t getDefaultPriority() const override { return kDefaultPriority; }

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onEmbroideryModeEntered(SYMI::CConfirmationTokenPtr token) override;
    void onSewingModeEntered(SYMI::CConfirmationTokenPtr token) override;

    UICSim::CUISimulation* simulation() const { return simulation_; }
    CUIWinSimulation* window() const { return window_; }

    // Publishes the manager and registers it with the system manager; fatal for null and for a
    // second one.
    static void registerInstance(CUICSimNG2MGR* manager);
    // The published manager or null; the caller's relation to it is declared.
    static CUICSimNG2MGR* instance();
    // Forgets the published manager (its runner deletes it).
    static void clearInstance();

private:
    // Set once the sub-application runs on the UI thread.
    bool attached_ = false;
    UICSim::CUISimulation* simulation_ = nullptr;
    CUIWinSimulation* window_ = nullptr;
};

}  // namespace UICSimKelto2
