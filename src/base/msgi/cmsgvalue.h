#pragma once
// A named floating-point value passed between packages.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MSGI {

class CMsgValue : public IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgValue)
public:
    class CMsgValueSender : public IMsgSender {
    public:
        CMsgValueSender();
        using IMsgSender::send;
        uint32_t send(const std::string& name, double value);
    };

    class CMsgValueReceiver : public IMsgReceiver {
    public:
        CMsgValueReceiver();
        virtual void onMsgValue(CMsgValue* message) = 0;
    };

    // Sets only the empty name; the value is 0.
    CMsgValue();
    CMsgValue(const std::string& name, double value);

    const char* getClassName() override { return "CMsgValue"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(IMsgReceiver* receiver) override;
    IMsgChannel* getChannel() override;

    static IMsgChannel& channel();
    static IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    double getValue() const { return value_; }
    const std::string& getName() const { return name_; }

private:
    double value_ = 0.0;
    std::string name_;
};

}  // namespace MSGI
