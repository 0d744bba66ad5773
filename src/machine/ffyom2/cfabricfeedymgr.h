#pragma once
// The fabric feed Y axis's subsystem manager ("FFY"): owns the handler.
#include <memory>

#include "ffyi/ifabricfeedymgr.h"

namespace FFYOM2 {

class CFFYHandler;

class CFabricFeedYMGR : public FFYI::IFabricFeedYMGR {
public:
    CFabricFeedYMGR();
    ~CFabricFeedYMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    // Queues the window-bound calibration and confirms at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    // Ends the axis's moves, then confirms.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CFFYHandler* getHandler() const { return handler_.get(); }

private:
    std::unique_ptr<CFFYHandler> handler_;
};

}  // namespace FFYOM2
