#pragma once
// The thread tension's subsystem manager ("TTA"): owns the stepper handler,
// the dynamic tension, the thread handler and the tension calibration.
#include <memory>

#include "ttai/ithreadtensionadjustmentmgr.h"

namespace TTANG1 {

class CDynamicThreadTension;
class CTTAHandler;
class CThreadHandler;
class CTensionCalibration;

class CThreadingRegulationMGR : public TTAI::IThreadTensionAdjustmentMGR {
public:
    CThreadingRegulationMGR();
    ~CThreadingRegulationMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    // Confirmed when the stepper's calibration ended and the thread's
    // parameters were loaded.
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override { token.release(); }
    void doTerminate() override;

    CTTAHandler* getHandler() const { return handler_.get(); }
    CDynamicThreadTension* getDynamicTension() const { return dynamic_.get(); }
    CThreadHandler* getThreadHandler() const { return threadHandler_.get(); }
    CTensionCalibration* getTensionCalibration() const { return calibration_.get(); }

private:
    std::unique_ptr<CTTAHandler> handler_;
    std::unique_ptr<CDynamicThreadTension> dynamic_;
    std::unique_ptr<CThreadHandler> threadHandler_;
    std::unique_ptr<CTensionCalibration> calibration_;
};

}  // namespace TTANG1
