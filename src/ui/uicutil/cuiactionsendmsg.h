#pragma once
// Sends a typed message made by class name and filled from an XML body. The message is made and
// filled on the first perform and the same object is sent on every later one; a creation that
// failed is tried again on the next perform.
#include <string>

#include "msgi/imsgsender.h"
#include "uici/iuiaction.h"

namespace MSGI {
class IMessage;
}

namespace UICUtil {

class CUIActionSendMsg : public UICI::IUIAction {
public:
    // Sends on the channel of the message it is given.
    class CSender : public MSGI::IMsgSender {
    public:
        explicit CSender(MSGI::IMsgChannel* channel) : IMsgSender(channel) {}
        uint32_t send(MSGI::IMessage* message) { return IMsgSender::send(message); }
    };

    // The body is the message's fields as elements ("<KeyCode>523</KeyCode>").
    CUIActionSendMsg(const std::string& msgName, const std::string& body);
    ~CUIActionSendMsg() override;

    void performWithValue(float value) override;

    const std::string& msgContent() const { return msgContent_; }
    MSGI::IMessage* message() const { return message_; }
    bool hasSender() const { return sender_ != nullptr; }

private:
    void createMessage();

    std::string msgName_;
    std::string msgContent_;  // the body inside "<OBJECT>" ... "</OBJECT>"
    CSender* sender_ = nullptr;
    MSGI::IMessage* message_ = nullptr;  // one reference held
};

}  // namespace UICUtil
