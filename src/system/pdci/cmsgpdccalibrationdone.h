#pragma once
// The touch calibration is done.
#include "msgi/tmessage.h"

namespace PDCI {

class CMsgPDCCalibrationDone : public MSGI::TMessage<CMsgPDCCalibrationDone, "CMsgPDCCalibrationDone", 12> {
public:
    class CMsgPDCCalibrationDoneSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgPDCCalibrationDoneReceiver : public Receiver {
    public:
        virtual void onMsgPDCCalibrationDone(const CMsgPDCCalibrationDone& message) = 0;
    };

    CMsgPDCCalibrationDone() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPDCCalibrationDoneReceiver*>(receiver)->onMsgPDCCalibrationDone(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace PDCI
