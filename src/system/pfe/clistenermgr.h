#pragma once
// The emulator's subsystem manager ("PFE"): it creates the script activator
// and, in the initialise phase, has the network announce the operating items.
// It runs on a working thread of its own (also named "PFE"); the emulator's
// network stays on the emulator's thread.
#include "symi/ichangerunmodecb.h"
#include "symi/isubsystemmgr.h"

namespace PFE {

class CScriptActivator;

class CListenerMGR : public SYMI::ISubSystemMGR, public SYMI::IChangeRunModeCB {
public:
    CListenerMGR() = default;
    ~CListenerMGR() override;

    const char* getName() const override { return "PFE"; }
    uint32_t getDefaultPriority() const override { return 13; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr) override {}
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr) override {}
    void onRunModeEntered(int32_t, int32_t, SYMI::CConfirmationTokenPtr) override {}
    void doTerminate() override {}
    // Nothing while the mode-master switch is off (it always is).
    void onSystemInitialized() override {}

    // Never called: the listener manager is no mode master.
    void onChangeRefused() override;
    void onInitializationDone() override;

    CScriptActivator* getScriptActivator() const { return activator_; }

    // The package's manager: fatal for null or a second one; registers it with the system manager.
    static void setInstance(CListenerMGR* manager);
    static CListenerMGR* instance();
    static void clearInstance();

private:
    bool modeMaster_ = false;
    CScriptActivator* activator_ = nullptr;
};

}  // namespace PFE
