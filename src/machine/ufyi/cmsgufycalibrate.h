/*
 * Carries one behaviour value from a sender to the receiver's callback: send() builds the message
 * from it, and accept() hands the message over.
 */
#pragma once
// A request to calibrate the upper feed Y axis ("Behavior" 0: in its window).
#include <cstdint>

#include "msgi/tmessage.h"

namespace UFYI {

class CMsgUFYCalibrate : public MSGI::TMessage<CMsgUFYCalibrate, "CMsgUFYCalibrate", 8> {
public:
    class CMsgUFYCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t behavior) { return sendNew(behavior); }
    };
    class CMsgUFYCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgUFYCalibrate(const CMsgUFYCalibrate& message) = 0;
    };

    // Leaves the behaviour at 0 until attributes are read into it.
    CMsgUFYCalibrate() = default;
    explicit CMsgUFYCalibrate(int32_t behavior) : behavior_(behavior) {}

    // The cast is unchecked, so the receiver must really be a CMsgUFYCalibrateReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYCalibrateReceiver*>(receiver)->onMsgUFYCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBehavior() const { return behavior_; }

private:
    int32_t behavior_ = 0;
};

}  // namespace UFYI
