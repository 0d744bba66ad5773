/*
 * Hands the bytes read from the module to receivers as one string, which the message copies at
 * construction. The string serves as a byte buffer, not as text, so it may contain zero bytes and
 * its length has to come from size().
 */
#pragma once
// The answer bytes collected from the module.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYReceiveData : public MSGI::TMessage<CMsgEBYReceiveData, "CMsgEBYReceiveData", 8> {
public:
    class CMsgEBYReceiveDataSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& dataReceived) { return sendNew(dataReceived); }
    };
    class CMsgEBYReceiveDataReceiver : public Receiver {
    public:
        virtual void onMsgEBYReceiveData(const CMsgEBYReceiveData& message) = 0;
    };

    CMsgEBYReceiveData() = default;
    explicit CMsgEBYReceiveData(const std::string& dataReceived) : dataReceived_(dataReceived) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYReceiveDataReceiver*>(receiver)->onMsgEBYReceiveData(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // The bytes in hex instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;

    // Returns a copy, so the result stays usable after the message is gone.
    std::string getDataReceived() const { return dataReceived_; }

private:
    std::string dataReceived_;
};

}  // namespace EBYI
