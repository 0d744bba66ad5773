#pragma once
// Writes the bytes to the module UART and collects "ResponseSize" answer bytes;
// empty data only collects an answer.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYSendData : public MSGI::TMessage<CMsgEBYSendData, "CMsgEBYSendData", 8> {
public:
    class CMsgEBYSendDataSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& dataToSend, int32_t responseSize) { return sendNew(dataToSend, responseSize); }
    };
    class CMsgEBYSendDataReceiver : public Receiver {
    public:
        virtual void onMsgEBYSendData(const CMsgEBYSendData& message) = 0;
    };

    CMsgEBYSendData() = default;
    CMsgEBYSendData(const std::string& dataToSend, int32_t responseSize)
        : dataToSend_(dataToSend), responseSize_(responseSize) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYSendDataReceiver*>(receiver)->onMsgEBYSendData(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // The bytes in hex instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;

    std::string getDataToSend() const { return dataToSend_; }
    int32_t getResponseSize() const { return responseSize_; }

private:
    std::string dataToSend_;
    int32_t responseSize_ = 0;
};

}  // namespace EBYI
