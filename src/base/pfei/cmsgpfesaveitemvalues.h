#pragma once
// A request that every settable expression keep its current value as the
// value to start with next time.
#include "msgi/tmessage.h"

namespace PFEI {

class CMsgPFESaveItemValues : public MSGI::TMessage<CMsgPFESaveItemValues, "CMsgPFESaveItemValues", 8> {
public:
    class CMsgPFESaveItemValuesSender : public Sender {
    public:
        using Sender::send;
        bool send() {
            bool delivered = false;
            MSGI::IMsgSender::send(new CMsgPFESaveItemValues(), nullptr, &delivered);
            return delivered;
        }
    };
    class CMsgPFESaveItemValuesReceiver : public Receiver {
    public:
        virtual void onMsgPFESaveItemValues(const CMsgPFESaveItemValues& message) = 0;
    };

    CMsgPFESaveItemValues() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFESaveItemValuesReceiver*>(receiver)->onMsgPFESaveItemValues(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace PFEI
