#pragma once
// An operation that takes a parameter (a change request or a change
// announcement) or a trigger and writes the pattern processor's control link.
// The default writes the parameter unchanged.
#include "pari/iparamobserver.h"
#include "swc/cswcinoutoperation.h"

namespace SWC {

class CInOperation : public PARI::IParamObserver, public CSwcInOutOperation {
public:
    using ConstParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

    explicit CInOperation(ISewingController* controller);
    ~CInOperation() override;

    // Writes the parameter into its control link.
    void onParamChanged(const ConstParameterPtr& parameter) override;
    // Adds the parameter's value to the control input's and writes the result.
    void onParamChangedRelative(const ConstParameterPtr& parameter) override;
    virtual void trigger();
    virtual void onMachineStarted();
    virtual void onMachineStopped();

    bool isLateralChangeAllowed();
    void clearNeedleBarRangeFittedIfStopped();

protected:
    // A parameter the operation may hand on and change (the registries deliver
    // shared, read-only ones).
    static ParameterPtr copyOf(const ConstParameterPtr& parameter);
    // The default write: flags (1, 1, 0) on TEMP, Info trace on refusal.
    void writeRequested(const ParameterPtr& parameter);
};

}  // namespace SWC
