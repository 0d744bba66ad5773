#pragma once
// Service-test typed message with the field "Command".
#include <cstdint>

#include "msgi/tmessage.h"

namespace SRCI {

class CMsgSRCTestCommand : public MSGI::TMessage<CMsgSRCTestCommand, "CMsgSRCTestCommand", 8> {
public:
    class CMsgSRCTestCommandSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t command) { return sendNew(command); }
    };
    class CMsgSRCTestCommandReceiver : public Receiver {
    public:
        virtual void onMsgSRCTestCommand(const CMsgSRCTestCommand& message) = 0;
    };

    CMsgSRCTestCommand() = default;
    explicit CMsgSRCTestCommand(int32_t command) : command_(command) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgSRCTestCommandReceiver*>(receiver)->onMsgSRCTestCommand(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    void traceSend(TCSI::CTraceSource& source) override;

    int32_t getCommand() const { return command_; }

private:
    int32_t command_ = 0;
};

}  // namespace SRCI
