/*
 * Asks for a baud rate on a UART chosen by name. The message copies the name at construction, so
 * it doesn't depend on the sender's string afterwards, and accept passes the message to the
 * receiver's callback, where the request is handled.
 */
#pragma once
// Sets the baud rate (bits per second) of the named UART IO point.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYSetUartDeviceBaudrate
    : public MSGI::TMessage<CMsgEBYSetUartDeviceBaudrate, "CMsgEBYSetUartDeviceBaudrate", 8> {
public:
    class CMsgEBYSetUartDeviceBaudrateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& uartDeviceName, int32_t baudrate) { return sendNew(uartDeviceName, baudrate); }
    };
    class CMsgEBYSetUartDeviceBaudrateReceiver : public Receiver {
    public:
        virtual void onMsgEBYSetUartDeviceBaudrate(const CMsgEBYSetUartDeviceBaudrate& message) = 0;
    };

    CMsgEBYSetUartDeviceBaudrate() = default;
    CMsgEBYSetUartDeviceBaudrate(const std::string& uartDeviceName, int32_t baudrate)
        : uartDeviceName_(uartDeviceName), baudrate_(baudrate) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYSetUartDeviceBaudrateReceiver*>(receiver)->onMsgEBYSetUartDeviceBaudrate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    std::string getUartDeviceName() const { return uartDeviceName_; }
    int32_t getBaudrate() const { return baudrate_; }

private:
    std::string uartDeviceName_;
    // Signed and unchecked in the message, so a receiver can meet 0, the default, or a negative
    // rate.
    int32_t baudrate_ = 0;
};

}  // namespace EBYI
