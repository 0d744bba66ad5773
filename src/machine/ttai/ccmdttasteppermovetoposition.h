#pragma once
// "CCmdTTAStepperMoveToPosition": moves the tension stepper to "PositionSteps"
// and succeeds when the stepper reports that position; fails at once while the
// stepper has never reported.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cttastatereceiver.h"

namespace TTAI {

class CCmdTTAStepperMoveToPosition : public CMDI::ICmd,
                                     public CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender {
public:
    using CStateReceiver = CTTAStateReceiver<CCmdTTAStepperMoveToPosition>;

    static constexpr const char* kClassName = "CCmdTTAStepperMoveToPosition";
    static void registerCreator();
    CCmdTTAStepperMoveToPosition() = default;
    explicit CCmdTTAStepperMoveToPosition(int32_t positionSteps) : positionSteps_(positionSteps) {}
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override { detachStateReceiver(receiver_); }

    void onStepperStateChanged(int32_t positionSteps);

private:
    int32_t positionSteps_ = 0;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace TTAI
