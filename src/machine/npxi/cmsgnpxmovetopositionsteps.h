/*
 * Carries a request to move the axis to a step position, from the sender's arguments through
 * accept() to the receiver's callback. The position needs no conversion, so only getRefusal()
 * depends on the last announced state.
 */
#pragma once
// CMsgNPXMoveToPositionSteps0
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace NPXI {

class CMsgNPXMoveToPositionSteps : public MSGI::TMessage<CMsgNPXMoveToPositionSteps, "CMsgNPXMoveToPositionSteps", 8> {
public:
    class CMsgNPXMoveToPositionStepsSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t positionSteps, int32_t behavior) { return sendNew(positionSteps, behavior); }
    };
    class CMsgNPXMoveToPositionStepsReceiver : public Receiver {
    public:
        virtual void onMsgNPXMoveToPositionSteps(const CMsgNPXMoveToPositionSteps& message) = 0;
    };

    CMsgNPXMoveToPositionSteps() = default;
    CMsgNPXMoveToPositionSteps(int32_t positionSteps, int32_t behavior)
        : positionSteps_(positionSteps), behavior_(behavior) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Unchecked cast: the caller must hand in a receiver of this message's own type.
        static_cast<CMsgNPXMoveToPositionStepsReceiver*>(receiver)->onMsgNPXMoveToPositionSteps(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A position beyond the axis's travel, as its last state gives it.
    std::string getRefusal() const override;

    int32_t getPositionSteps() const { return positionSteps_; }
    int32_t getBehavior() const { return behavior_; }

private:
    int32_t positionSteps_ = 0;
    // CNPXHandler starts the move under its trigger for 0; any other value aborts running commands
    // and starts without the trigger.
    int32_t behavior_ = 0;
};

}  // namespace NPXI
