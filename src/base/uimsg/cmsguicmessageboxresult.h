#pragma once
// The user closed the message box "BoxId" (the serial number of its show
// request) with a choice ("Result": 1 confirming, 0 declining).
#include <cstdint>

#include "msgi/tmessage.h"

namespace UICI {

class CMsgUICMessageBoxResult : public MSGI::TMessage<CMsgUICMessageBoxResult, "CMsgUICMessageBoxResult", 8> {
public:
    class CMsgUICMessageBoxResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t boxId, int32_t result) { return sendNew(boxId, result); }
    };
    class CMsgUICMessageBoxResultReceiver : public Receiver {
    public:
        virtual void onMsgUICMessageBoxResult(const CMsgUICMessageBoxResult& message) = 0;
    };

    CMsgUICMessageBoxResult() = default;
    CMsgUICMessageBoxResult(int32_t boxId, int32_t result) : boxId_(boxId), result_(result) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUICMessageBoxResultReceiver*>(receiver)->onMsgUICMessageBoxResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getBoxId() const { return boxId_; }
    int32_t getResult() const { return result_; }

private:
    int32_t boxId_ = 0;
    int32_t result_ = 0;
};

}  // namespace UICI
