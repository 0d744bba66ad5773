/*
 * Unites three roles in one object: orders arrive as CSwcMainDrive overrides, shaft events through
 * the callback interface and before-start messages through the two receiver bases. Events and
 * messages are turned into calls of the base class, which informs the sewing controller. The shaft
 * control comes and goes with each registration, whereas the fade-and-break controller lives as
 * long as this object.
 */
#pragma once
// The main drive link in use: binds the sewing controller to the upper shaft
// control of the sewing mode, sets its start and run conditions and speed
// limit, takes part in the confirmation before each start and owns the
// fade-and-break controller.
#include <list>
#include <string>

#include "swc/cswcmaindrive.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumsimmediatelybeforestartfailed.h"
#include "usci/iuppershaftcontrolcb.h"

class OMThread;

namespace USCI {
class IUpperShaftControl;
}

namespace SWC {

class CSwcFadeAndBreakController;

class CSwcMainDriveComposition
    : public CSwcMainDrive,
      public USCI::IUpperShaftControlCB,
      public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    CSwcMainDriveComposition(ISewingController* controller, OMThread* thread);
    ~CSwcMainDriveComposition() override;

    void doConfirmReadyForStart(int32_t value) override;
    void doDisableStart() override;
    void doEnableStart() override;
    bool doInitialize() override;
    void doRegisterImmediatelyBeforeStart() override;
    void doRegisterMainDriveForDQP() override;
    void doRegisterMainDriveForDQPFreeHandSewing() override;
    void doRegisterMainDriveForRegularSewing() override;
    bool doReleaseBreakAtBottom() override;
    bool doReleaseBreakAtPreselected() override;
    bool doReleaseBreakAtTop() override;
    bool doReleaseCancelFading() override;
    bool doReleaseNeedleToggle() override;
    bool doReleaseStartFading() override;
    bool doReleaseStopPositionReached() override;
    void doRevokeAllRestrictions() override;
    void doRevokeConditions() override;
    void doRevokeConditionsForThreadlessSitchingMode() override;
    void doRevokeSpeedRestriction() override;
    void doSetConditionsForDQPMode() override;
    void doSetConditionsForFreeHandSewingMode() override;
    void doSetConditionsForServiceBalanceAdjustmentMode() override;
    void doSetConditionsForSewingMode() override;
    void doSetConditionsForThreadlessStitchingMode() override;
    void doSetSpeedRestriction(int32_t speed) override;
    void doUnregisterImmediatelyBeforeStart() override;
    void doUnregisterMainDrive() override;
    bool setSwcDQPStopController() override;
    bool setSwcStopController() override;
    void startFading() override;

    // Mode 0 sewing, 2 stitch regulator.
    void registerMainDrive(int32_t mode);

    // USCI::IUpperShaftControlCB
    void notifyMachineStarted() override;
    void notifyMachineStopped(bool softStop) override;
    // Before-start messages
    void onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart& message) override;
    void onMsgUMSImmediatelyBeforeStartFailed(const UMSI::CMsgUMSImmediatelyBeforeStartFailed& message) override;

    // Null before registration, after unregistering and when no control could be created; callers
    // should fetch it anew and not keep it.
    USCI::IUpperShaftControl* getItsIUpperShaftControl() const { return itsIUpperShaftControl_; }
    CSwcFadeAndBreakController* getItsCSwcFadeAndBreakController() const { return itsCSwcFadeAndBreakController_; }
    // The remembered name, which can differ from the condition on the control while threadless
    // stitching is in force.
    const std::string& getStartConditionName() const { return startConditionName_; }
    const std::string& getRunConditionName() const { return runConditionName_; }

private:
    // Stores one name as both start and run condition and applies it, unless threadless stitching
    // is switched on.
    void setConditions(const char* name);

    // Key to the shaft control at its manager: create() and destroy() both receive it, so it must
    // not change between them.
    OMThread* thread_;
    // The initial names give the threadless revoke operation a valid pair even when no mode has
    // stored one before.
    std::string startConditionName_ = "SWC_SewingMode";
    std::string runConditionName_ = "SWC_SewingMode";
    // Not owned: the manager creates and destroys the control, and this class must never delete
    // it.
    USCI::IUpperShaftControl* itsIUpperShaftControl_ = nullptr;
    // Parts deleted by the destructor. They are held as ASwcObject, so their deletion relies on
    // its virtual destructor.
    std::list<ASwcObject*> ownedParts_;
    // Also an entry of ownedParts_, which does the deleting; a separate delete would free it
    // twice.
    CSwcFadeAndBreakController* itsCSwcFadeAndBreakController_ = nullptr;
};

}  // namespace SWC
