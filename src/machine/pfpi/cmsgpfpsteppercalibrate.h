#pragma once
// Asks for a calibration of the presser-foot stepper; "Immediate" (left out
// while false) starts it without waiting for the clearance window.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PFPI {

class CMsgPFPStepperCalibrate : public MSGI::TMessage<CMsgPFPStepperCalibrate, "CMsgPFPStepperCalibrate", 8> {
public:
    class CMsgPFPStepperCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(false); }
    };
    class CMsgPFPStepperCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgPFPStepperCalibrate(const CMsgPFPStepperCalibrate& message) = 0;
    };

    CMsgPFPStepperCalibrate() = default;
    explicit CMsgPFPStepperCalibrate(bool immediate) : immediate_(immediate) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFPStepperCalibrateReceiver*>(receiver)->onMsgPFPStepperCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getImmediate() const { return immediate_; }

private:
    bool immediate_ = false;
};

}  // namespace PFPI
