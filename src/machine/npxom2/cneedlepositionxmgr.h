#pragma once
// The needle position X axis's subsystem manager ("NPX"): owns the handler.
#include <memory>

#include "npxi/ineedlepositionxmgr.h"

namespace NPXOM2 {

class CNPXHandler;

class CNeedlePositionXMGR : public NPXI::INeedlePositionXMGR {
public:
    CNeedlePositionXMGR();
    ~CNeedlePositionXMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    // Starts the window-bound calibration and confirms at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    // Ends the axis's moves, then confirms.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onFatalError() override;

    CNPXHandler* getHandler() const { return handler_.get(); }

private:
    std::unique_ptr<CNPXHandler> handler_;
};

}  // namespace NPXOM2
