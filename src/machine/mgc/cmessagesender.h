#pragma once
// Port 6: the host sends a typed message by class name with its fields as
// attribute XML; the controller sends it like any package would and answers
// with the message as read, its serial number and its class name.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "mgc/chostport.h"
#include "msgi/imsgsender.h"
#include "seri/icomplextype.h"
#include "spdi/iprotokollcb.h"

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}  // namespace SPDI

namespace MGC {

class CMessageSender : public OMReactive, public SPDI::IProtokollCB, public SERI::IComplexType {
public:
    static constexpr uint8_t kPort = 6;

    // The reply's "MessageId" and "MessageName": -1 and empty without a message.
    class CReply : public SERI::IComplexType {
    public:
        const char* getClassName() override { return "CSender"; }
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 0; }
        void setObjectId(uint16_t) override {}

        int32_t messageId = -1;
        std::string messageName;
    };
    // Sends one request's message on its class's channel.
    class CSender : public MSGI::IMsgSender, public CReply {
    public:
        explicit CSender(MSGI::IMsgChannel* channel) : IMsgSender(channel) {}
    };

    explicit CMessageSender(OMThread* thread);
    ~CMessageSender() override;

    // Opens port 6 through the serial protocol's manager (the published one
    // when none is given); false without one or when the port is refused.
    bool openPort(SPDI::ISerialProtokollMGR* protocol = nullptr);
    // Closes the port through the manager that opened it; fatal when none is open.
    void closePort();
    bool isPortOpen() const { return port_.get() != nullptr; }

    void onConnectionFailed() override;
    void onStreamError() override;
    void onReceived() override;
    void onSent() override;

    const char* getClassName() override { return "CMessageSender"; }
    // "Message": a message of the class its TYPE names, made on the heap.
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    // Answers one request text; the reply as it is sent.
    std::string process(const std::string& request);

private:
    void readRecords();

    SERI::IComplexType* message_ = nullptr;
    CHostPort port_;
    OMWaitingEvent receivedWaiting_;  // a Received event is posted and not yet taken
    OMWaitingEvent sentWaiting_;      // a Sent event is posted and not yet consumed
    OMWaitingEvent failedWaiting_;    // a ConnectionFailed event is posted and not yet consumed
    // initialized: Received reads every waiting record; Sent and ConnectionFailed are consumed.
    OMStatechartOf<CMessageSender> chart_{this, "CMessageSender"};
};

}  // namespace MGC
