#pragma once
// The fabric feed X axis's subsystem manager ("FFX"): owns the handler.
#include <memory>

#include "ffxi/ifabricfeedxmgr.h"

namespace FFXNG2 {

class CFFXHandler;

class CFabricFeedXMGR : public FFXI::IFabricFeedXMGR {
public:
    CFabricFeedXMGR();
    ~CFabricFeedXMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    // Queues the window-bound calibration and confirms at once.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    // Ends the axis's moves, then confirms.
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CFFXHandler* getHandler() const { return handler_.get(); }

private:
    std::unique_ptr<CFFXHandler> handler_;
};

}  // namespace FFXNG2
