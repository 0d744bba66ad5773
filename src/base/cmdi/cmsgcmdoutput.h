#pragma once
// A script's output: the text a command reports and the id of its session.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CMDI {

class CMsgCMDOutput : public MSGI::TMessage<CMsgCMDOutput, "CMsgCMDOutput", 32> {
public:
    class CMsgCMDOutputSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t sessionId, const std::string& text) { return sendNew(sessionId, text); }
    };
    class CMsgCMDOutputReceiver : public Receiver {
    public:
        virtual void onMsgCMDOutput(const CMsgCMDOutput& message) = 0;
    };

    CMsgCMDOutput() = default;
    CMsgCMDOutput(int32_t sessionId, const std::string& text) : sessionId_(sessionId), text_(text) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCMDOutputReceiver*>(receiver)->onMsgCMDOutput(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getSessionId() const { return sessionId_; }
    const std::string& getText() const { return text_; }

private:
    int32_t sessionId_ = 0;
    std::string text_;
};

}  // namespace CMDI
