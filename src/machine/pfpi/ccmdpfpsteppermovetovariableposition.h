#pragma once
// "CCmdPFPStepperMoveToVariablePosition": moves the presser-foot stepper to the
// steps named by "Position" (a session variable, else a decimal integer) and
// succeeds at the next report of a standing stepper.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cpfpstatereceiver.h"

namespace PFPI {

class CCmdPFPStepperMoveToVariablePosition : public CMDI::ICmd,
                                             public CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender {
public:
    using CStateReceiver = CPFPStateReceiver<CCmdPFPStepperMoveToVariablePosition>;

    static constexpr const char* kClassName = "CCmdPFPStepperMoveToVariablePosition";
    static void registerCreator();
    CCmdPFPStepperMoveToVariablePosition() = default;
    explicit CCmdPFPStepperMoveToVariablePosition(std::string position) : position_(std::move(position)) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    void onStepperStateChanged(int32_t positionSteps);

private:
    std::string position_;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace PFPI
