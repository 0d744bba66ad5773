#pragma once
// A named floating-point value passed between packages.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace MSGI {

class CMsgValue : public TMessage<CMsgValue, "CMsgValue", 8> {
public:
    class CMsgValueSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& name, double value) { return sendNew(name, value); }
    };
    class CMsgValueReceiver : public Receiver {
    public:
        virtual void onMsgValue(const CMsgValue& message) = 0;
    };

    // Sets only the empty name; the value is 0.
    CMsgValue() = default;
    CMsgValue(const std::string& name, double value) : value_(value), name_(name) {}

    void accept(IMsgReceiver* receiver) override { static_cast<CMsgValueReceiver*>(receiver)->onMsgValue(*this); }
    void describeAttributes(SERI::ISerContext& context) override;

    double getValue() const { return value_; }
    // The value's name hides the serialisable base's getName, its class name,
    // which stays reachable as getClassName().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Woverloaded-virtual"
    const std::string& getName() const { return name_; }
#pragma GCC diagnostic pop

private:
    double value_ = 0.0;
    std::string name_;
};

}  // namespace MSGI
