#pragma once
// The main drive's subsystem manager ("UMS"): creates, wires, configures,
// initialises and deletes the parts of the main drive on its thread.
#include <memory>

#include "symi/isubsystemmgr.h"

namespace UMS {

class CCurrentObserver;
class CDrive;
class CMinTimeManager;
class CMoveToWindowFastHandler;
class CPositionController;
class CSpeedMsgHandler;
class CWindowEncoderManager;

class CUpperMainShaftMGR : public SYMI::ISubSystemMGR {
public:
    CUpperMainShaftMGR();
    ~CUpperMainShaftMGR() override;

    // Called once by the start-up routine; null or a second call is fatal.
    // Registers the manager with the system manager.
    static void registerInstance(CUpperMainShaftMGR* manager);

    const char* getName() const override { return "UMS"; }
    uint32_t getDefaultPriority() const override { return 13; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onFatalError() override;

    CCurrentObserver* getCurrentObserver() const { return currentObserver_.get(); }
    CDrive* getDrive() const { return drive_.get(); }
    CSpeedMsgHandler* getSpeedMsgHandler() const { return speedMsgHandler_.get(); }
    CWindowEncoderManager* getWindowEncoderManager() const { return windowEncoderManager_.get(); }
    CMinTimeManager* getMinTimeManager() const { return minTimeManager_.get(); }
    CPositionController* getPositionController() const { return positionController_.get(); }

private:
    std::unique_ptr<CCurrentObserver> currentObserver_;
    std::unique_ptr<CDrive> drive_;
    std::unique_ptr<CMinTimeManager> minTimeManager_;
    std::unique_ptr<CMoveToWindowFastHandler> fastHandler_;
    std::unique_ptr<CPositionController> positionController_;
    std::unique_ptr<CSpeedMsgHandler> speedMsgHandler_;
    std::unique_ptr<CWindowEncoderManager> windowEncoderManager_;
};

}  // namespace UMS
