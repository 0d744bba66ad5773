#pragma once
// The statechart that follows the run modes into and out of the sewing modes:
// standby, sewing (initialised, working or silent during a passing standby
// sub-mode), ready for the next mode change, ready to terminate. Creates the
// sewing controller core and the four sewing modes; on termination deletes
// the core and the stitch manager and ends itself.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"

namespace SWCI {
class ISewingControllerMGR;
}

namespace SWC {

class CStitchManager;
class CSwcMode;
class CSwcModeDqpFreeHandSewing;
class CSwcModeDqpSewing;
class CSwcModeRegularSewing;
class CSwcModeServiceBalanceAdjustmentSewing;
class ISewingController;
class toSWCPrepareModeChange_CSwcModeChanger_Event;

class CSwcModeChanger : public TCSI::CObservableReactive {
public:
    // Fatal without stitch manager. Builds the core with CSewingController.
    CSwcModeChanger(const std::string& name, CStitchManager* stitchManager, SWCI::ISewingControllerMGR* manager,
                    OMThread* thread);
    // Tests: a core of their own (owned from here on).
    CSwcModeChanger(const std::string& name, CStitchManager* stitchManager, SWCI::ISewingControllerMGR* manager,
                    OMThread* thread, ISewingController* controller);
    ~CSwcModeChanger() override;

    virtual bool readConfiguration();
    // Starts the statechart (standby) and the core's parts; false when either failed.
    bool initialize();

    // Each queues its event; the token is confirmed when the event is gone.
    void doStart();
    void enterSewingMode(SYMI::CConfirmationTokenPtr token);
    void enterEmbroideryMode(SYMI::CConfirmationTokenPtr token);
    void enterFreeHandSewing(SYMI::CConfirmationTokenPtr token);
    void enterDqpSewingMode(SYMI::CConfirmationTokenPtr token);
    void enterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr token);
    void prepareTerminate(SYMI::CConfirmationTokenPtr token);
    // Deletes the core and the stitch manager at once, on the calling thread.
    void releaseParts();
    // Dispatched at once on the calling thread.
    void prepareModeChange(int32_t runMode, int32_t subMode);

    bool isSewingModeActive() const { return sewingModeActive_; }
    bool isSilent() const { return silent_; }
    virtual bool isStandbyModeGuard(const toSWCPrepareModeChange_CSwcModeChanger_Event* event);
    virtual bool isSewingModeGuard(const toSWCPrepareModeChange_CSwcModeChanger_Event* event);

    CSwcMode* getCurrentMode() const { return currentMode_; }
    ISewingController* getItsCSewingController() const { return itsCSewingController_; }
    int32_t getPreparedRunMode() const { return preparedRunMode_; }
    int32_t getPreparedSubMode() const { return preparedSubMode_; }
    // The innermost active state ("standby", "sewingWorking", ...).
    const char* getStateName() const;

private:
    void build(CStitchManager* stitchManager, ISewingController* controller);
    void selectMode(CSwcMode* mode);
    void selectRegularMode();
    void enterSewingWork();
    void leaveSewingWork();
    void leaveSewing();
    void resumeFromSilent();
    void storePrepared(const toSWCPrepareModeChange_CSwcModeChanger_Event& event);
    void terminateAll();

    std::string name_;
    SWCI::ISewingControllerMGR* itsCSewingControllerMGR_;
    bool restartRegistration_ = false;
    bool sewingModeActive_ = false;
    bool silent_ = false;
    int32_t preparedRunMode_ = 9;
    int32_t preparedSubMode_ = 0;
    CStitchManager* itsCStitchManager_ = nullptr;
    CSwcMode* currentMode_ = nullptr;
    CSwcModeDqpFreeHandSewing* freeHandMode_ = nullptr;
    CSwcModeDqpSewing* dqpMode_ = nullptr;
    CSwcModeRegularSewing* regularMode_ = nullptr;
    CSwcModeServiceBalanceAdjustmentSewing* balanceMode_ = nullptr;
    ISewingController* itsCSewingController_ = nullptr;
    OMStatechartOf<CSwcModeChanger> chart_{this, "CSwcModeChanger"};
};

}  // namespace SWC
