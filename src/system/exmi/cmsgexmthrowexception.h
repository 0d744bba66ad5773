#pragma once
// Raises an exception by message: when its channel delivers it, the exception
// manager (if any) gets a CTQX_Info with the carried type, severity and text;
// then the message goes to its receivers as usual.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EXMI {

class CMsgEXMThrowException : public MSGI::TMessage<CMsgEXMThrowException, "CMsgEXMThrowException", 8> {
public:
    class Sender : public SenderBase {
    public:
        using SenderBase::send;
        uint32_t send(int32_t type, int32_t severity, const std::string& text) { return sendNew(type, severity, text); }
    };
    class Receiver : public ReceiverBase {
    public:
        virtual void onMsgEXMThrowException(const CMsgEXMThrowException& message) = 0;
    };

    CMsgEXMThrowException() = default;
    CMsgEXMThrowException(int32_t type, int32_t severity, const std::string& text)
        : id_(type), severity_(severity), info_(text) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<Receiver*>(receiver)->onMsgEXMThrowException(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // Hands the exception to the exception manager, then lets the message pass.
    MSGI::Admission admit();

    int32_t getID() const { return id_; }
    int32_t getSeverity() const { return severity_; }
    const std::string& getInfo() const { return info_; }

private:
    int32_t id_ = 0;
    int32_t severity_ = 0;
    std::string info_;
};

}  // namespace EXMI
