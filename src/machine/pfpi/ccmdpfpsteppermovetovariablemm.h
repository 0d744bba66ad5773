#pragma once
// "CCmdPFPStepperMoveToVariableMm": moves the presser-foot stepper to the
// millimetres named by "PositionMm" (a session variable, else a number) and
// succeeds at the next report of a standing stepper.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cpfpstatereceiver.h"

namespace PFPI {

class CCmdPFPStepperMoveToVariableMm : public CMDI::ICmd,
                                       public CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender {
public:
    using CStateReceiver = CPFPStateReceiver<CCmdPFPStepperMoveToVariableMm>;

    static constexpr const char* kClassName = "CCmdPFPStepperMoveToVariableMm";
    static void registerCreator();
    CCmdPFPStepperMoveToVariableMm() = default;
    explicit CCmdPFPStepperMoveToVariableMm(std::string position) : position_(std::move(position)) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    void onStepperStateChanged(int32_t positionSteps);

private:
    std::string position_;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace PFPI
