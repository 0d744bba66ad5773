#pragma once
// A request to move the FFX axis to a step position ("Behavior" 0: in its window).
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace FFXI {

class CMsgFFXMoveToPositionSteps : public MSGI::TMessage<CMsgFFXMoveToPositionSteps, "CMsgFFXMoveToPositionSteps", 8> {
public:
    class CMsgFFXMoveToPositionStepsSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t positionSteps, int32_t behavior) { return sendNew(positionSteps, behavior); }
    };
    class CMsgFFXMoveToPositionStepsReceiver : public Receiver {
    public:
        virtual void onMsgFFXMoveToPositionSteps(const CMsgFFXMoveToPositionSteps& message) = 0;
    };

    CMsgFFXMoveToPositionSteps() = default;
    CMsgFFXMoveToPositionSteps(int32_t positionSteps, int32_t behavior)
        : positionSteps_(positionSteps), behavior_(behavior) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXMoveToPositionStepsReceiver*>(receiver)->onMsgFFXMoveToPositionSteps(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position beyond the axis's travel, as its last state gives it.
    std::string getRefusal() const override;

    int32_t getPositionSteps() const { return positionSteps_; }
    int32_t getBehavior() const { return behavior_; }

private:
    int32_t positionSteps_ = 0;
    int32_t behavior_ = 0;
};

}  // namespace FFXI
