/*
 * Carries one flag from a sender to a receiver: the sender builds the message from the flag, and
 * accept hands the message to the receiver's handler.
 */
#pragma once
// Switches log to file on or off.
#include <cstdint>

#include "msgi/tmessage.h"

namespace TCS {

class CMsgTCSEnableLogToFile : public MSGI::TMessage<CMsgTCSEnableLogToFile, "CMsgTCSEnableLogToFile", 8> {
public:
    class CMsgTCSEnableLogToFileSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool enable) { return sendNew(enable); }
    };
    class CMsgTCSEnableLogToFileReceiver : public Receiver {
    public:
        virtual void onMsgTCSEnableLogToFile(const CMsgTCSEnableLogToFile& message) = 0;
    };

    CMsgTCSEnableLogToFile() = default;
    explicit CMsgTCSEnableLogToFile(bool enable) : enable_(enable) {}

    // The cast is unchecked, so the receiver must really be a CMsgTCSEnableLogToFileReceiver; any
    // other type would be undefined behaviour.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTCSEnableLogToFileReceiver*>(receiver)->onMsgTCSEnableLogToFile(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getEnable() const { return enable_; }

private:
    bool enable_ = false;
};

}  // namespace TCS
