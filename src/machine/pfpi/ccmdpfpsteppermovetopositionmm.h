/*
 * Joins three roles in one object: the command that is executed, the sender of the millimetre
 * message and, through an owned receiver, the listener for stepper reports.
 */
#pragma once
// "CCmdPFPStepperMoveToPositionMm": moves the presser-foot stepper to
// "PositionMm" and succeeds at the next report of a standing stepper.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cpfpstatereceiver.h"

namespace PFPI {

class CCmdPFPStepperMoveToPositionMm : public CMDI::ICmd,
                                       public CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender {
public:
    using CStateReceiver = CPFPStateReceiver<CCmdPFPStepperMoveToPositionMm>;

    static constexpr const char* kClassName = "CCmdPFPStepperMoveToPositionMm";
    static void registerCreator();
    CCmdPFPStepperMoveToPositionMm() = default;
    // The target is used as given; no range is checked here.
    explicit CCmdPFPStepperMoveToPositionMm(double positionMm) : positionMm_(positionMm) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

    // The steps cannot be compared with a target in millimetres, so the argument does not decide
    // success.
    void onStepperStateChanged(int32_t positionSteps);

private:
    double positionMm_ = 0.0;
    // Holds a plain pointer back to this command, so it is owned here and ends with it.
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace PFPI
