#pragma once
// A request to the tension stepper without fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAStepperCalibrate : public MSGI::TMessage<CMsgTTAStepperCalibrate, "CMsgTTAStepperCalibrate", 8> {
public:
    class CMsgTTAStepperCalibrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgTTAStepperCalibrateReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperCalibrate(const CMsgTTAStepperCalibrate& message) = 0;
    };

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperCalibrateReceiver*>(receiver)->onMsgTTAStepperCalibrate(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace TTAI
