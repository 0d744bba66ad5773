#pragma once
// An output item announces a new value (unscaled), delivered to the receivers
// subscribed to its item id. The millisecond tick stamp is not serialised.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace PFEI {

class CMsgPFEItemValueChanged : public MSGI::TMessage<CMsgPFEItemValueChanged, "CMsgPFEItemValueChanged", 50000,
                                                      MSGI::KeyedBy<std::string>, MSGI::DeliveredByKey> {
public:
    class CMsgPFEItemValueChangedSender : public Sender {
    public:
        using Sender::send;
        // True when a subscriber of the id took it.
        bool send(const std::string& itemId, double value);
    };
    class CMsgPFEItemValueChangedReceiver : public Receiver {
    public:
        virtual void onMsgPFEItemValueChanged(const CMsgPFEItemValueChanged& message) = 0;
    };

    CMsgPFEItemValueChanged();
    CMsgPFEItemValueChanged(const std::string& itemId, double value);

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFEItemValueChangedReceiver*>(receiver)->onMsgPFEItemValueChanged(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    const std::string& getKey() const { return itemId_; }

    const std::string& getItemId() const { return itemId_; }
    double getValue() const { return value_; }
    // Milliseconds of the system tick when the message was made.
    uint32_t getTickCount() const { return tickCount_; }

private:
    std::string itemId_;
    double value_ = 0;
    uint32_t tickCount_ = 0;
};

}  // namespace PFEI
