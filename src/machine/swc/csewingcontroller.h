#pragma once
// The sewing controller core: owns the configuration and answers the sewing
// modes, the mode changer and the stitch manager. The stitch execution, the
// main drive link and the bus client are not part of it yet: the operations
// that forward to them act as for a machine that stands still.
#include <memory>
#include <string>

#include "swc/isewingcontroller.h"

namespace SWCI {
class ISewingControllerMGR;
}

namespace SWC {

class CStitchManager;

class CSewingController : public ISewingController {
public:
    CSewingController(std::string name, CStitchManager* stitchManager, SWCI::ISewingControllerMGR* manager);
    ~CSewingController() override;

    // Loads the configuration through the persistence manager; false without
    // one or when the load fails (the defaults stay).
    bool readConfiguration() override;
    bool initialize() override { return true; }
    void prepareTerminate() override {}
    CSwcConfiguration* getConfiguration() override { return configuration_.get(); }
    USPI::IUniversalSewingProcessor* getUsp() override { return nullptr; }

    bool prepareSewingMode() override { return true; }
    bool prepareDQPSewingMode() override { return true; }
    bool prepareDQPFreeHandSewingMode() override { return true; }
    bool stopSewingMode() override { return true; }
    bool isReadyToStopMode() override { return true; }

    void registerMainDriveForRegularSewing() override {}
    void registerMainDriveForDQP() override {}
    void registerMainDriveForDQPFreeHandSewing() override {}
    void setConditionsForSewingMode() override {}
    void setConditionsForServiceBalanceAdjustmentMode() override {}
    void setConditionsForDQPMode() override {}
    void setConditionsForFreeHandSewingMode() override {}
    void revokeConditions() override {}
    void unregisterMainDrive() override {}
    bool isRegisteredForImmediatelyBeforeStart() override { return false; }
    void registerImmediatelyBeforeStart() override {}
    void unregisterImmediatelyBeforeStart() override {}
    bool isMachineRunning() override { return false; }
    void notifyMainDriveMachineStopped() override {}

    void toggleNeedleBarClutch() override {}
    void refreshNeedleBarClutch() override {}
    void enterSilentMode() override {}
    void exitSilentMode() override {}
    void releaseDedicatedTieUpStitches(int32_t) override {}
    void updateCurrentStitch(int32_t, bool) override {}
    void notifyRegularSupplierReady() override {}
    void setNeedleBarClutchRequired(bool) override {}

    void setRecalculateMaxDifferenceCoords(bool) override {}
    void enableMsgBusHandling() override {}
    void disableMsgBusHandling() override {}
    void setMsgBusAllowed(bool allowed) override { msgBusAllowed_ = allowed; }
    void republishParameter(int32_t) override {}

    void disableFunctionChains() override {}

    bool isMsgBusAllowed() const { return msgBusAllowed_; }
    CStitchManager* getStitchManager() const { return stitchManager_; }

private:
    std::string name_;
    CStitchManager* stitchManager_;
    SWCI::ISewingControllerMGR* manager_;
    std::unique_ptr<CSwcConfiguration> configuration_;
    bool msgBusAllowed_ = false;
};

}  // namespace SWC
