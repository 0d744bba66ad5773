#pragma once
// "CCmdPFPStepperMoveToPosition": moves the presser-foot stepper to
// "PositionSteps" and succeeds when the stepper reports that position, at once
// when the last report already shows it.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cpfpstatereceiver.h"

namespace PFPI {

class CCmdPFPStepperMoveToPosition : public CMDI::ICmd,
                                     public CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender {
public:
    using CStateReceiver = CPFPStateReceiver<CCmdPFPStepperMoveToPosition>;

    static constexpr const char* kClassName = "CCmdPFPStepperMoveToPosition";
    static void registerCreator();
    CCmdPFPStepperMoveToPosition() = default;
    explicit CCmdPFPStepperMoveToPosition(int32_t positionSteps) : positionSteps_(positionSteps) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    void onStepperStateChanged(int32_t positionSteps);

private:
    int32_t positionSteps_ = 0;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace PFPI
