#pragma once
// Port 5: the host subscribes to message classes by name ("Register" 1) and
// unsubscribes ("Register" 0); every message of a subscribed class is copied
// to it as attribute XML with its serial number.
#include <atomic>
#include <cstdint>
#include <map>
#include <string>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omwaitingevent.h"
#include "mgc/chostport.h"
#include "msgi/imsgreceiver.h"
#include "seri/icomplextype.h"
#include "spdi/iprotokollcb.h"

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}  // namespace SPDI

namespace MGC {

class CMessageReceiver : public OMReactive, public SPDI::IProtokollCB, public SERI::IComplexType {
public:
    static constexpr uint8_t kPort = 5;

    // Takes every message of one class, on the thread that built it, and
    // copies it to the host.
    class CReceiver : public MSGI::IMsgReceiver, public SERI::IComplexType {
    public:
        // Attaches itself to the channel.
        CReceiver(MSGI::IMsgChannel* channel, const std::string& className, CMessageReceiver* owner);

        void receive(MSGI::IMessage* message) override;

        const char* getClassName() override { return className_.c_str(); }
        // "Message" (the message being copied) and "MessageId" (its serial number).
        void describeAttributes(SERI::ISerContext& context) override;
        uint16_t getObjectId() override { return 0; }
        void setObjectId(uint16_t) override {}

        bool isAttached() const { return attached_; }
        void attach();
        void detach();

    private:
        int32_t messageId_ = 0;
        std::string className_;
        CMessageReceiver* owner_;
        SERI::IComplexType* current_ = nullptr;  // the message being copied; no reference held
        bool attached_ = true;
    };

    explicit CMessageReceiver(OMThread* thread);
    // Detaches and deletes its receivers first: nothing more is copied.
    ~CMessageReceiver() override;

    // Opens port 5 through the serial protocol's manager (the published one
    // when none is given); false without one or when the port is refused.
    bool openPort(SPDI::ISerialProtokollMGR* protocol = nullptr);
    // Closes the port through the manager that opened it; fatal when none is open.
    void closePort();
    bool isPortOpen() const { return port_.get() != nullptr; }

    void onConnectionFailed() override;
    void onStreamError() override;
    void onReceived() override;
    void onSent() override;

    const char* getClassName() override { return "CMessageReceiver"; }
    // "Register" (bool), "MessageName" (string).
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t) override {}

    // Handles one subscription request.
    void process(const std::string& request);
    // The receiver made for the class name, or null.
    CReceiver* findReceiver(const std::string& className) const;
    // Sends a copy's text on port 5 (nothing while the port is closed).
    void sendCopy(const std::string& text);

private:
    void readRecords();

    std::string messageName_;
    bool register_ = false;
    std::map<std::string, CReceiver*> receivers_;
    CHostPort port_;
    OMWaitingEvent receivedWaiting_;  // a Received event is posted and not yet taken
    OMWaitingEvent sentWaiting_;      // a Sent event is posted and not yet consumed
    OMWaitingEvent failedWaiting_;    // a ConnectionFailed event is posted and not yet consumed
    // initialized: Received reads every waiting record; Sent and ConnectionFailed are consumed.
    OMStatechartOf<CMessageReceiver> chart_{this, "CMessageReceiver"};
};

}  // namespace MGC
