#pragma once
// Service-test typed message with the field "Command".
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace SRCI {

class CMsgSRCTestCommand : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgSRCTestCommand)
public:
    class CMsgSRCTestCommandSender : public MSGI::IMsgSender {
    public:
        CMsgSRCTestCommandSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t command);
    };

    class CMsgSRCTestCommandReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgSRCTestCommandReceiver();
        virtual void onMsgSRCTestCommand(CMsgSRCTestCommand* message) = 0;
    };

    CMsgSRCTestCommand() = default;
    explicit CMsgSRCTestCommand(int32_t command) : command_(command) {}

    const char* getClassName() override { return "CMsgSRCTestCommand"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();

    int32_t getCommand() const { return command_; }

private:
    int32_t command_ = 0;
};

}  // namespace SRCI
