#pragma once
// "CCmdTTAStepperMoveToVariable": moves the tension stepper to the steps named by
// "PositionSteps" (a session variable, else a number) and succeeds at the next
// report of a position, which the variable, when there is one, then holds.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cttastatereceiver.h"

namespace TTAI {

class CCmdTTAStepperMoveToVariable : public CMDI::ICmd,
                                     public CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender {
public:
    using CStateReceiver = CTTAStateReceiver<CCmdTTAStepperMoveToVariable>;

    static constexpr const char* kClassName = "CCmdTTAStepperMoveToVariable";
    static void registerCreator();
    CCmdTTAStepperMoveToVariable() = default;
    explicit CCmdTTAStepperMoveToVariable(std::string positionSteps) : positionSteps_(std::move(positionSteps)) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override { detachStateReceiver(receiver_); }

    void onStepperStateChanged(int32_t positionSteps);

private:
    std::string positionSteps_;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace TTAI
