/*
 * Carries one millimetre target as a double from sender to receiver, with no conversion to steps
 * on the way; a receiver reads it with getPositionMm.
 */
#pragma once
// Moves the presser foot to a position in millimetres.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PFPI {

class CMsgPFPStepperMoveToPositionMm
    : public MSGI::TMessage<CMsgPFPStepperMoveToPositionMm, "CMsgPFPStepperMoveToPositionMm", 8> {
public:
    // Commands inherit this class to send the message themselves; the using line keeps the base
    // overloads visible beside the new one.
    class CMsgPFPStepperMoveToPositionMmSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(double positionMm) { return sendNew(positionMm); }
    };
    class CMsgPFPStepperMoveToPositionMmReceiver : public Receiver {
    public:
        virtual void onMsgPFPStepperMoveToPositionMm(const CMsgPFPStepperMoveToPositionMm& message) = 0;
    };

    CMsgPFPStepperMoveToPositionMm() = default;
    explicit CMsgPFPStepperMoveToPositionMm(double positionMm) : positionMm_(positionMm) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // A static cast does no check at run time: the receiver has to be one for this message.
        static_cast<CMsgPFPStepperMoveToPositionMmReceiver*>(receiver)->onMsgPFPStepperMoveToPositionMm(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    double getPositionMm() const { return positionMm_; }

private:
    double positionMm_ = 0.0;
};

}  // namespace PFPI
