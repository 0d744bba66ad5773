#pragma once
// A text input handed to the user interface ("Text").
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UICI {

class CMsgUICInput : public MSGI::TMessage<CMsgUICInput, "CMsgUICInput", 8> {
public:
    class CMsgUICInputSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& text) { return sendNew(text); }
    };
    class CMsgUICInputReceiver : public Receiver {
    public:
        virtual void onMsgUICInput(const CMsgUICInput& message) = 0;
    };

    CMsgUICInput() = default;
    explicit CMsgUICInput(std::string text) : text_(std::move(text)) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUICInputReceiver*>(receiver)->onMsgUICInput(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getText() const { return text_; }

private:
    std::string text_;
};

}  // namespace UICI
