#pragma once
// The operations through which the sewing modes, the mode changer and the
// stitch manager reach the sewing controller core.
#include <cstdint>

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class CSwcConfiguration;

class ISewingController {
public:
    virtual ~ISewingController() = default;

    // Life cycle.
    virtual bool readConfiguration() = 0;
    virtual bool initialize() = 0;
    virtual void prepareTerminate() = 0;
    virtual CSwcConfiguration* getConfiguration() = 0;
    // The pattern processor; null while none is registered.
    virtual USPI::IUniversalSewingProcessor* getUsp() = 0;

    // Preparing and stopping a sewing mode.
    virtual bool prepareSewingMode() = 0;
    virtual bool prepareDQPSewingMode() = 0;
    virtual bool prepareDQPFreeHandSewingMode() = 0;
    virtual bool stopSewingMode() = 0;
    virtual bool isReadyToStopMode() = 0;

    // Forwarded to the main drive link.
    virtual void registerMainDriveForRegularSewing() = 0;
    virtual void registerMainDriveForDQP() = 0;
    virtual void registerMainDriveForDQPFreeHandSewing() = 0;
    virtual void setConditionsForSewingMode() = 0;
    virtual void setConditionsForServiceBalanceAdjustmentMode() = 0;
    virtual void setConditionsForDQPMode() = 0;
    virtual void setConditionsForFreeHandSewingMode() = 0;
    virtual void revokeConditions() = 0;
    virtual void unregisterMainDrive() = 0;
    virtual bool isRegisteredForImmediatelyBeforeStart() = 0;
    virtual void registerImmediatelyBeforeStart() = 0;
    virtual void unregisterImmediatelyBeforeStart() = 0;
    virtual bool isMachineRunning() = 0;
    // Tells a main drive link that exists that the machine stopped.
    virtual void notifyMainDriveMachineStopped() = 0;

    // Forwarded to the sewing worker.
    virtual void toggleNeedleBarClutch() = 0;
    virtual void refreshNeedleBarClutch() = 0;
    virtual void enterSilentMode() = 0;
    virtual void exitSilentMode() = 0;
    virtual void releaseDedicatedTieUpStitches(int32_t count) = 0;
    virtual void updateCurrentStitch(int32_t index, bool force) = 0;
    virtual void notifyRegularSupplierReady() = 0;
    virtual void setNeedleBarClutchRequired(bool required) = 0;

    // Bus client and publication.
    virtual void setRecalculateMaxDifferenceCoords(bool value) = 0;
    virtual void enableMsgBusHandling() = 0;
    virtual void disableMsgBusHandling() = 0;
    virtual void setMsgBusAllowed(bool allowed) = 0;
    virtual void republishParameter(int32_t id) = 0;

    // Function chains.
    virtual void disableFunctionChains() = 0;
};

}  // namespace SWC
