#pragma once
// A request to the user interface to show a message box of a kind ("BoxType")
// with a text ("Text"). The serial number that sending returns identifies the box.
#include <cstddef>
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace UICI {

class CMsgUICMessageBoxShow : public MSGI::TMessage<CMsgUICMessageBoxShow, "CMsgUICMessageBoxShow", 0> {
public:
    class CMsgUICMessageBoxShowSender : public Sender {
    public:
        using Sender::send;
        // The message's serial number: the box id.
        uint32_t send(int32_t boxType, const std::string& text);
    };
    class CMsgUICMessageBoxShowReceiver : public Receiver {
    public:
        virtual void onMsgUICMessageBoxShow(const CMsgUICMessageBoxShow& message) = 0;
    };

    CMsgUICMessageBoxShow() = default;
    CMsgUICMessageBoxShow(int32_t boxType, std::string text) : boxType_(boxType), text_(std::move(text)) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUICMessageBoxShowReceiver*>(receiver)->onMsgUICMessageBoxShow(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBoxType() const { return boxType_; }
    const std::string& getText() const { return text_; }

private:
    int32_t boxType_ = 0;
    std::string text_;
};

}  // namespace UICI
