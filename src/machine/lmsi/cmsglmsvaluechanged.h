#pragma once
// The sensor's counts since the previous report: positive when its counter
// went up, negative when it went down; a report of 0 is sent too.
#include <cstdint>

#include "msgi/tmessage.h"

namespace LMSI {

class CMsgLMSValueChanged : public MSGI::TMessage<CMsgLMSValueChanged, "CMsgLMSValueChanged", 8> {
public:
    class CMsgLMSValueChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t delta) { return sendNew(delta); }
    };
    class CMsgLMSValueChangedReceiver : public Receiver {
    public:
        virtual void onMsgLMSValueChanged(const CMsgLMSValueChanged& message) = 0;
    };

    CMsgLMSValueChanged() = default;
    explicit CMsgLMSValueChanged(int32_t delta) : delta_(delta) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgLMSValueChangedReceiver*>(receiver)->onMsgLMSValueChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getDelta() const { return delta_; }

private:
    int32_t delta_{};
};

}  // namespace LMSI
