#pragma once
// Owns the securing and the back-kick function chains and fans the sewing
// controller's notifications (cancel, stop position reached, machine
// stopped) out to them.
#include "swc/aswcobject.h"

class OMThread;

namespace SWC {

class CSwcFunctionChainFootControllerBackKick;
class CSwcFunctionChainSecuring;
class CSwcOperations;
class ISewingController;

class CSwcFunctionChainController : public ASwcObject {
public:
    // Builds the securing chain, then the back-kick chain, on the given thread
    // (by default the sewing controller manager's).
    explicit CSwcFunctionChainController(ISewingController* controller, OMThread* thread = nullptr);
    ~CSwcFunctionChainController() override;

    virtual void notifyTieUpStitchesChanged();

    // Starts both chains; true only when both started.
    bool startBehavior();
    // Cancels the back-kick chain, then the securing chain, and stops the
    // securing key's operation from observing the securing control link.
    void disableFunctionChains();
    void notifyStopPositionReached();
    void notifyMachineStopped();

    CSwcFunctionChainFootControllerBackKick* getFunctionChainFootControllerBackKick() const { return backKick_; }
    CSwcFunctionChainSecuring* getFunctionChainSecuring() const { return securing_; }
    void setOperations(CSwcOperations* operations) { operations_ = operations; }

private:
    CSwcFunctionChainFootControllerBackKick* backKick_ = nullptr;
    CSwcFunctionChainSecuring* securing_ = nullptr;
    CSwcOperations* operations_ = nullptr;
};

}  // namespace SWC
