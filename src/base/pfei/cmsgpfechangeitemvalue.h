#pragma once
// A request that the input items of an id take a value (in the item's own
// units), delivered to the receivers subscribed to that id.
#include <string>

#include "msgi/tmessage.h"

namespace PFEI {

class CMsgPFEChangeItemValue : public MSGI::TMessage<CMsgPFEChangeItemValue, "CMsgPFEChangeItemValue", 1000,
                                                     MSGI::KeyedBy<std::string>, MSGI::DeliveredByKey> {
public:
    class CMsgPFEChangeItemValueSender : public Sender {
    public:
        using Sender::send;
        // True when a subscriber of the id took it.
        bool send(const std::string& itemId, double value);
    };
    class CMsgPFEChangeItemValueReceiver : public Receiver {
    public:
        virtual void onMsgPFEChangeItemValue(const CMsgPFEChangeItemValue& message) = 0;
    };

    CMsgPFEChangeItemValue() = default;
    CMsgPFEChangeItemValue(const std::string& itemId, double value) : itemId_(itemId), value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFEChangeItemValueReceiver*>(receiver)->onMsgPFEChangeItemValue(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    const std::string& getKey() const { return itemId_; }

    const std::string& getItemId() const { return itemId_; }
    double getValue() const { return value_; }

private:
    std::string itemId_;
    double value_ = 0;
};

}  // namespace PFEI
