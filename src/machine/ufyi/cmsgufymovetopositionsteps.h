/*
 * Carries a target position in steps and a behaviour value to the receiver's callback; both are
 * set at construction or when attributes are read, and have getters only.
 */
#pragma once
// A request to move the upper feed Y axis to a step position ("Behavior" 0: in its window).
#include <cstdint>

#include "msgi/tmessage.h"

namespace UFYI {

class CMsgUFYMoveToPositionSteps : public MSGI::TMessage<CMsgUFYMoveToPositionSteps, "CMsgUFYMoveToPositionSteps", 8> {
public:
    class CMsgUFYMoveToPositionStepsSender : public Sender {
    public:
        using Sender::send;
        // Both parameters are int32_t, so the compiler does not notice swapped arguments: the
        // position comes first, as in the constructor.
        uint32_t send(int32_t positionSteps, int32_t behavior) { return sendNew(positionSteps, behavior); }
    };
    class CMsgUFYMoveToPositionStepsReceiver : public Receiver {
    public:
        virtual void onMsgUFYMoveToPositionSteps(const CMsgUFYMoveToPositionSteps& message) = 0;
    };

    CMsgUFYMoveToPositionSteps() = default;
    CMsgUFYMoveToPositionSteps(int32_t positionSteps, int32_t behavior)
        : positionSteps_(positionSteps), behavior_(behavior) {}

    // The receiver must be of this message's own receiver class, since the static_cast does not
    // check it.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYMoveToPositionStepsReceiver*>(receiver)->onMsgUFYMoveToPositionSteps(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getPositionSteps() const { return positionSteps_; }
    int32_t getBehavior() const { return behavior_; }

private:
    int32_t positionSteps_ = 0;
    int32_t behavior_ = 0;
};

}  // namespace UFYI
