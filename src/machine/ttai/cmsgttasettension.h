#pragma once
// A request to the tension stepper carrying "ThreadTension".
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTASetTension : public MSGI::TMessage<CMsgTTASetTension, "CMsgTTASetTension", 8> {
public:
    class CMsgTTASetTensionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t value) { return sendNew(value); }
    };
    class CMsgTTASetTensionReceiver : public Receiver {
    public:
        virtual void onMsgTTASetTension(const CMsgTTASetTension& message) = 0;
    };

    CMsgTTASetTension() = default;
    explicit CMsgTTASetTension(int32_t value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTASetTensionReceiver*>(receiver)->onMsgTTASetTension(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "ThreadTension", value_);
    }

    int32_t getThreadTension() const { return value_; }

private:
    int32_t value_{};
};

}  // namespace TTAI
