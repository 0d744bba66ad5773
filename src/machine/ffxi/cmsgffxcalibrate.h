/*
 * Carries a calibration request from a sender to the receivers of its channel. The sender builds
 * the message from the behavior value, and accept() hands it to the receiver's typed method.
 */
#pragma once
// A request to calibrate the FFX axis ("Behavior" 0: in its window).
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFXI {

class CMsgFFXCalibrate : public MSGI::TMessage<CMsgFFXCalibrate, "CMsgFFXCalibrate", 8> {
public:
    class CMsgFFXCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t behavior) { return sendNew(behavior); }
    };
    class CMsgFFXCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgFFXCalibrate(const CMsgFFXCalibrate& message) = 0;
    };

    CMsgFFXCalibrate() = default;
    explicit CMsgFFXCalibrate(int32_t behavior) : behavior_(behavior) {}

    // The cast is unchecked, so the receiver passed in must be a CMsgFFXCalibrateReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXCalibrateReceiver*>(receiver)->onMsgFFXCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBehavior() const { return behavior_; }

private:
    int32_t behavior_ = 0;
};

}  // namespace FFXI
