#pragma once
// Turns the simulation view's key bus messages (types 9 and 10) into key-state
// messages, one each, on the manager's thread.
#include "kici/cmsgkickeystatechanged.h"
#include "kici/ikeyinputcontrolmgr.h"
#include "msbi/cmsgbusclient.h"

namespace KICS {

class CKeyInputControl : public KICI::IKeyInputControl,
                         public MSBI::CMsgBusClient,
                         public KICI::CMsgKICKeyStateChanged::CMsgKICKeyStateChangedSender {
public:
    enum EState { NotStarted, Listening, Uninitialized, Terminated };

    explicit CKeyInputControl(OMThread* thread);
    ~CKeyInputControl() override;

    const char* getName() override { return "KICS::CKeyInputControl"; }
    // Subscribes to the bus with priority 1, enables types 9 and 10 and starts.
    bool startBehavior() override;
    void onMsgSimKeyPressed(const MSBI::CMsgSimKeyPressed& message) override;
    void onMsgSimKeyReleased(const MSBI::CMsgSimKeyReleased& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(NotStarted)); }
};

}  // namespace KICS
