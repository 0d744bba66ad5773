#pragma once
// Raises an exception by message: when its channel dispatches it, the
// exception manager (if any) gets a CTQX_Info with the carried type, severity
// and text; then the message goes to its receivers as usual.
#include <cstdint>
#include <string>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace EXMI {

class CMsgEXMThrowException : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgEXMThrowException)
public:
    class Sender : public MSGI::IMsgSender {
    public:
        Sender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t type, int32_t severity, const std::string& text);
    };

    class Receiver : public MSGI::IMsgReceiver {
    public:
        Receiver();
        virtual void onMsgEXMThrowException(CMsgEXMThrowException* message) = 0;
    };

    CMsgEXMThrowException() = default;
    CMsgEXMThrowException(int32_t type, int32_t severity, const std::string& text);

    const char* getClassName() override { return "CMsgEXMThrowException"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();

    int32_t getID() const { return id_; }
    int32_t getSeverity() const { return severity_; }
    const std::string& getInfo() const { return info_; }

private:
    int32_t id_ = 0;
    int32_t severity_ = 0;
    std::string info_;
};

}  // namespace EXMI
