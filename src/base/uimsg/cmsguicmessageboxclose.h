#pragma once
// A request to the user interface to close the message box "BoxId" (the serial
// number of its show request); 0 closes every open box.
#include <cstddef>
#include <cstdint>

#include "msgi/tmessage.h"

namespace UICI {

class CMsgUICMessageBoxClose : public MSGI::TMessage<CMsgUICMessageBoxClose, "CMsgUICMessageBoxClose", 0> {
public:
    class CMsgUICMessageBoxCloseSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t boxId);
    };
    class CMsgUICMessageBoxCloseReceiver : public Receiver {
    public:
        virtual void onMsgUICMessageBoxClose(const CMsgUICMessageBoxClose& message) = 0;
    };

    CMsgUICMessageBoxClose() = default;
    explicit CMsgUICMessageBoxClose(int32_t boxId) : boxId_(boxId) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUICMessageBoxCloseReceiver*>(receiver)->onMsgUICMessageBoxClose(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBoxId() const { return boxId_; }

private:
    int32_t boxId_ = 0;
};

}  // namespace UICI
