/*
 * Carries one number from a sender to the calibration receivers. The sender passes the value to
 * sendNew(), and accept() later hands the message to the receiver's own handler.
 */
#pragma once
// A request to calibrate the FFY axis ("Behavior" 0: in its window).
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFYI {

class CMsgFFYCalibrate : public MSGI::TMessage<CMsgFFYCalibrate, "CMsgFFYCalibrate", 8> {
public:
    class CMsgFFYCalibrateSender : public Sender {
    public:
        using Sender::send;
        // The using line keeps the base class's send() visible, which this overload would
        // otherwise hide.
        uint32_t send(int32_t behavior) { return sendNew(behavior); }
    };
    class CMsgFFYCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgFFYCalibrate(const CMsgFFYCalibrate& message) = 0;
    };

    CMsgFFYCalibrate() = default;
    explicit CMsgFFYCalibrate(int32_t behavior) : behavior_(behavior) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFYCalibrateReceiver*>(receiver)->onMsgFFYCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBehavior() const { return behavior_; }

private:
    int32_t behavior_ = 0;
};

}  // namespace FFYI
