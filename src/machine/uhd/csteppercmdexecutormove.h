#pragma once
// Runs the motions of a stepper IO point: prepares each within the trigger's
// window time less 8 ms and starts it; the stepper's end of motion reports the
// command executed. Optionally records the step times of every prepared
// motion (CIOPDiagnosticStepper).
#include <memory>
#include <string>

#include "iopi/iinterruptcb.h"
#include "uhd/isteppercmdexecutor.h"

namespace IOPI {
class IStepper;
}

namespace UHD {

class CIOPDiagnosticStepper;

class CStepperCmdExecutorMove : public IStepperCmdExecutor, public IOPI::IInterruptCB {
public:
    // Takes the stepper point into use; no IO-point manager, or a point that
    // is not a stepper, is fatal.
    CStepperCmdExecutorMove(const std::string& stepperName, bool withDiagnostics);
    ~CStepperCmdExecutorMove() override;

    // A refused preparation is fatal.
    void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    // A stepper that refuses to start reports the command failed.
    void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    void setRampStrategy(const IOPI::CStepperRampStrategyPtr& strategy) override;

    // The stepper's end of motion.
    void onInterrupt() override;
    void onInterruptData(int32_t, bool) override {}

    CIOPDiagnosticStepper* getDiagnostics() const { return recorder_.get(); }

private:
    std::string name_;
    IOPI::IStepper* stepper_ = nullptr;
    std::unique_ptr<CIOPDiagnosticStepper> recorder_;
};

}  // namespace UHD
