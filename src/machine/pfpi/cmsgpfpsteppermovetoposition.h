/*
 * Carries one step target from a sender to the receivers' handler: send builds the message from
 * the number, and accept passes it to the typed callback.
 */
#pragma once
// Moves the presser-foot stepper to a position in motor steps.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PFPI {

class CMsgPFPStepperMoveToPosition
    : public MSGI::TMessage<CMsgPFPStepperMoveToPosition, "CMsgPFPStepperMoveToPosition", 8> {
public:
    // The base overloads are brought in by name, since the overload declared here would otherwise
    // hide them.
    class CMsgPFPStepperMoveToPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t positionSteps) { return sendNew(positionSteps); }
    };
    class CMsgPFPStepperMoveToPositionReceiver : public Receiver {
    public:
        virtual void onMsgPFPStepperMoveToPosition(const CMsgPFPStepperMoveToPosition& message) = 0;
    };

    CMsgPFPStepperMoveToPosition() = default;
    explicit CMsgPFPStepperMoveToPosition(int32_t positionSteps) : positionSteps_(positionSteps) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so accept must be given only receivers of this message class.
        static_cast<CMsgPFPStepperMoveToPositionReceiver*>(receiver)->onMsgPFPStepperMoveToPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getPositionSteps() const { return positionSteps_; }

private:
    // A default-constructed message holds target 0, which is a valid position and not a mark for
    // "unset".
    int32_t positionSteps_ = 0;
};

}  // namespace PFPI
