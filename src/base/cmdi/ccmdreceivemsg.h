#pragma once
// Waits for a message of the held message's class whose fields equal the
// held one's (bound fields set from variables before each execution);
// "TimeoutMs" above 0 limits the wait, a time-out fails without a text.
#include <cstdint>
#include <memory>

#include "cmdi/cmessagecmd.h"
#include "msgi/imsgreceiver.h"

namespace CMDI {

class CCmdReceiveMsg : public CMessageCmd {
public:
    static constexpr const char* kClassName = "CCmdReceiveMsg";
    static void registerCreator();

    // Hands every message of the class to the command, on the thread that made it.
    class CReceiver : public MSGI::IMsgReceiver {
    public:
        explicit CReceiver(CCmdReceiveMsg* command) : IMsgReceiver(nullptr), command_(command) {}
        void receive(MSGI::IMessage* message) override { command_->onReceive(message); }

    private:
        CCmdReceiveMsg* command_;
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

private:
    void onReceive(MSGI::IMessage* message);

    int32_t timeoutMs_ = 0;
    std::unique_ptr<CReceiver> receiver_;
};

}  // namespace CMDI
