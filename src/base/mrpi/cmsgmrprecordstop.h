/*
 * A message that is only a signal: send passes no arguments to sendNew, and accept calls the
 * receiver's onMsgMRPRecordStop.
 */
#pragma once
// Stops the recording and completes its file; no fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MRPI {

class CMsgMRPRecordStop : public MSGI::TMessage<CMsgMRPRecordStop, "CMsgMRPRecordStop", 8> {
public:
    class CMsgMRPRecordStopSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgMRPRecordStopReceiver : public Receiver {
    public:
        virtual void onMsgMRPRecordStop(const CMsgMRPRecordStop& message) = 0;
    };

    CMsgMRPRecordStop() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        // Relies on the caller to pass a CMsgMRPRecordStopReceiver, as the cast does not check.
        static_cast<CMsgMRPRecordStopReceiver*>(receiver)->onMsgMRPRecordStop(*this);
    }
    // Empty because there is no field to describe.
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace MRPI
