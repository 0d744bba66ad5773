#pragma once
// The bridge between the bus and the service-test typed messages: bus commands,
// responses and confirmations go out as typed messages, and the typed ones come
// back onto the bus.
#include "msbi/cmsghandler.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestresponse.h"
#include "srci/cmsgsrctestuserconfirmed.h"

namespace MSB {

class CMsgBus;

class CBus2Channel : public MSBI::CMsgHandler,
                     public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver,
                     public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender,
                     public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                     public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender,
                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedReceiver,
                     public SRCI::CMsgSRCTestUserConfirmed::CMsgSRCTestUserConfirmedSender {
public:
    // Built on the thread that creates the bus, to which its receivers bind;
    // subscribes to the bus directly.
    explicit CBus2Channel(CMsgBus* bus);
    // Unsubscribes from the bus directly.
    ~CBus2Channel() override;

    const char* getName() override { return "CBus2Channel"; }
    // Runs the typed handler at once, on the bus thread.
    bool dispatchMsg(MSBI::IMsg* message) override;

    // From the bus to typed messages.
    void onMsgSrcCommand(const MSBI::CMsgSrcCommand& message) override;
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& message) override;
    void onMsgPTUserConfirmed(const MSBI::CMsgPTUserConfirmed& message) override;

    // From typed messages to the bus.
    void onMsgSRCTestCommand(const SRCI::CMsgSRCTestCommand& message) override;
    void onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& message) override;
    void onMsgSRCTestUserConfirmed(const SRCI::CMsgSRCTestUserConfirmed& message) override;

private:
    CMsgBus* bus_;
};

}  // namespace MSB
