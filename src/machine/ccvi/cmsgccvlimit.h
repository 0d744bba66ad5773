#pragma once
// A requester sets or lifts an upper or lower limit of the given name.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace CCVI {

class CMsgCCVLimit : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgCCVLimit)
public:
    class CMsgCCVLimitSender : public MSGI::IMsgSender {
    public:
        CMsgCCVLimitSender();
        using MSGI::IMsgSender::send;
        uint32_t send(const std::string& name, double value, bool set, bool max);
    };

    class CMsgCCVLimitReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgCCVLimitReceiver();
        virtual void onMsgCCVLimit(CMsgCCVLimit* message) = 0;
    };

    CMsgCCVLimit() = default;
    CMsgCCVLimit(const std::string& name, double value, bool set, bool max);

    const char* getClassName() override { return "CMsgCCVLimit"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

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
