/*
 * Calls cross this class in two directions: the controller side gives orders through the do, set
 * and startFading operations, and the shaft side reports through the on and notify methods, which
 * end at ISewingController. All operations are virtual, so a strategy can replace some and inherit
 * the others. The running flag is the only state that changes after construction.
 */
#pragma once
// The sewing controller's handle on the main shaft. The base keeps the running
// flag and passes the start notifications on; an operation that a strategy
// must provide traces and is fatal.
#include <cstdint>

#include "swc/aswcobject.h"

namespace SWC {

class ISewingController;

class CSwcMainDrive : public ASwcObject {
public:
    explicit CSwcMainDrive(ISewingController* controller);
    ~CSwcMainDrive() override;

    virtual void doConfirmReadyForStart(int32_t value);
    virtual void doDisableStart();
    virtual void doEnableStart();
    virtual bool doInitialize();
    virtual void doRegisterImmediatelyBeforeStart();
    virtual void doRegisterMainDriveForDQP();
    virtual void doRegisterMainDriveForDQPFreeHandSewing();
    virtual void doRegisterMainDriveForRegularSewing();
    virtual bool doReleaseBreakAtBottom();
    virtual bool doReleaseBreakAtPreselected();
    virtual bool doReleaseBreakAtTop();
    virtual bool doReleaseCancelFading();
    virtual bool doReleaseNeedleToggle();
    virtual bool doReleaseStartFading();
    virtual bool doReleaseStopPositionReached();
    virtual void doRevokeAllRestrictions();
    virtual void doRevokeConditions();
    virtual void doRevokeConditionsForThreadlessSitchingMode();
    virtual void doRevokeSpeedRestriction();
    virtual void doSetConditionsForDQPMode();
    virtual void doSetConditionsForFreeHandSewingMode();
    virtual void doSetConditionsForServiceBalanceAdjustmentMode();
    virtual void doSetConditionsForSewingMode();
    virtual void doSetConditionsForThreadlessStitchingMode();
    // The base fixes neither unit nor range for the speed; CSwcMainDriveComposition hands the
    // number to the shaft control as it is.
    virtual void doSetSpeedRestriction(int32_t speed);
    virtual void doUnregisterImmediatelyBeforeStart();
    virtual void doUnregisterMainDrive();
    virtual bool isRunning();
    virtual void notifyImmediatelyBeforeStart(int32_t value);
    virtual void notifyImmediatelyBeforeStartFailed(int32_t value);
    virtual void onMachineStarted();
    virtual void onMachineStopped();
    virtual bool setSwcDQPStopController();
    virtual bool setSwcStopController();
    virtual void startFading();

    ISewingController* getItsISewingController() const { return itsISewingController_; }

protected:
    // Written by onMachineStarted() and onMachineStopped(); an override of either has to call the
    // base version or isRunning() goes stale.
    bool running_ = false;
    // Borrowed: this class does not delete it, so the controller must stay alive as long as
    // notifications can arrive.
    ISewingController* itsISewingController_;
};

}  // namespace SWC
