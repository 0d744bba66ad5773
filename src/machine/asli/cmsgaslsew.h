#pragma once
// A sewing command for the stitch regulator: 0 stop, 1 start, 2 start with the
// regulator's switch-off enabled, 3 stop with the presser foot up.
#include <cstdint>

#include "msgi/tmessage.h"

namespace ASLI {

class CMsgASLSew : public MSGI::TMessage<CMsgASLSew, "CMsgASLSew", 8> {
public:
    enum ECommand : int32_t { eStop = 0, eStart = 1, eStartSwitchOffEnabled = 2, eStopFootUp = 3 };

    class CMsgASLSewSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t command) { return sendNew(command); }
    };
    class CMsgASLSewReceiver : public Receiver {
    public:
        virtual void onMsgASLSew(const CMsgASLSew& message) = 0;
    };

    CMsgASLSew() = default;
    explicit CMsgASLSew(int32_t command) : command_(command) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgASLSewReceiver*>(receiver)->onMsgASLSew(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // A command outside 0-3 (only a host text can carry one) is ignored with a
    // warning: taken, delivered to nobody.
    MSGI::Admission admit();

    int32_t getCommand() const { return command_; }
    bool isKnownCommand() const { return command_ >= eStop && command_ <= eStopFootUp; }

private:
    int32_t command_ = 0;
};

}  // namespace ASLI
