#pragma once
// "CCmdFFYPopPosition": sends the fabric feed Y axis to the step position
// remembered first (with "Behavior") and succeeds at once, without waiting
// for the axis.
#include <cstdint>

#include "cmdi/icmd.h"
#include "ffyi/cmsgffymovetopositionsteps.h"

namespace FFYI {

class CCmdFFYPopPosition : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYPopPosition";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    int32_t behavior_ = 0;
    CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender sender_;
};

}  // namespace FFYI
