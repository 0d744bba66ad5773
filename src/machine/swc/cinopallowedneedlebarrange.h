#pragma once
// Turns the needle bar's allowed lateral range into the pattern processor's
// // restricted range, when it changes and when the machine starts and stops.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpAllowedNeedleBarRange : public CInOperation {
public:
    explicit CInOpAllowedNeedleBarRange(ISewingController* controller);

    void onParamChanged(const ConstParameterPtr& parameter) override;
    void onMachineStarted() override;
    void onMachineStopped() override;
};

}  // namespace SWC
