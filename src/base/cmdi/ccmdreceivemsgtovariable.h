#pragma once
// Copies the fields of every later message of the held message's class into
// the variables that the held message's aliases name; succeeds at once and
// keeps the binding for as long as the command exists.
#include <memory>

#include "cmdi/cmessagecmd.h"
#include "msgi/imsgreceiver.h"

namespace CMDI {

class CCmdReceiveMsgToVariable : public CMessageCmd {
public:
    static constexpr const char* kClassName = "CCmdReceiveMsgToVariable";
    static void registerCreator();

    class CReceiver : public MSGI::IMsgReceiver {
    public:
        explicit CReceiver(CCmdReceiveMsgToVariable* command) : IMsgReceiver(nullptr), command_(command) {}
        void receive(MSGI::IMessage* message) override { command_->onReceive(message); }

    private:
        CCmdReceiveMsgToVariable* command_;
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override { describeMessage(context); }
    // The aliases name the variables to fill, not values to take.
    bool resolveAttributes() override { return true; }
    void execute() override;

private:
    void onReceive(MSGI::IMessage* message);

    std::unique_ptr<CReceiver> receiver_;
};

}  // namespace CMDI
