#pragma once
// The sewing controller's subsystem manager ("SWC"): creates the stitch
// manager and the mode changer and turns each life-cycle step and run-mode
// change into a call on them.
#include "swci/isewingcontrollermgr.h"

namespace SWC {

class CStitchManager;
class CSwcModeChanger;

class CSewingControllerMGR : public SWCI::ISewingControllerMGR {
public:
    CSewingControllerMGR();
    // Deletes neither the stitch manager nor the mode changer: they end
    // themselves on termination.
    ~CSewingControllerMGR() override;

    const char* getName() const override { return "SWC"; }
    uint32_t getDefaultPriority() const override { return 13; }

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void onEmbroideryModeEntered(SYMI::CConfirmationTokenPtr token) override;
    void onSewingModeEntered(SYMI::CConfirmationTokenPtr token) override;
    void doEnterServiceMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doEnterStitchRegulatorMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareModeChange(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    bool isSewingModeActive() override;
    bool isSilent() override;
    bool isStandbyMode(int32_t runMode, int32_t subMode) override;
    bool isSewingMode(int32_t runMode, int32_t subMode) override;

    virtual void enterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr token);

    CStitchManager* getStitchManager() const { return itsCStitchManager_; }
    CSwcModeChanger* getModeChanger() const { return itsCSwcModeChanger_; }

protected:
    // Tests: the objects to build (by default the real ones).
    virtual CStitchManager* createStitchManager(OMThread* thread);
    virtual CSwcModeChanger* createModeChanger(CStitchManager* stitchManager, OMThread* thread);

private:
    CStitchManager* itsCStitchManager_ = nullptr;
    CSwcModeChanger* itsCSwcModeChanger_ = nullptr;
};

}  // namespace SWC
