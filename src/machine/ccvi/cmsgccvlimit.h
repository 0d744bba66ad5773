#pragma once
// A requester sets or lifts an upper or lower limit of the given name.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace CCVI {

class CMsgCCVLimit : public MSGI::TMessage<CMsgCCVLimit, "CMsgCCVLimit", 8> {
public:
    class CMsgCCVLimitSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& name, double value, bool set, bool max) {
            return sendNew(name, value, set, max);
        }
    };
    class CMsgCCVLimitReceiver : public Receiver {
    public:
        virtual void onMsgCCVLimit(CMsgCCVLimit* message) = 0;
    };

    CMsgCCVLimit() = default;
    CMsgCCVLimit(const std::string& name, double value, bool set, bool max)
        : name_(name), value_(value), set_(set), max_(max) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgCCVLimitReceiver*>(receiver)->onMsgCCVLimit(this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    const std::string& getName() const { return name_; }
    double getValue() const { return value_; }
    bool getSet() const { return set_; }
    bool getMax() const { return max_; }

private:
    std::string name_;
    double value_ = 0.0;
    bool set_ = false;
    bool max_ = false;
};

}  // namespace CCVI
