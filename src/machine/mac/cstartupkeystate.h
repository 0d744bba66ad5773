#pragma once
// Watches one start-up key function of the key-code handler (29, the service
// key, or 28). The decision reads the host's Control key through isPressed.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"
#include "tcsi/cobservablereactive.h"
#include "vfm/ivirtualfunctioncb.h"

namespace VFM {
class CKeyCodeHandler;
}

namespace MAC {

class CStartupKeyState : public TCSI::CObservableReactive, public VFM::IVirtualFunctionCB {
public:
    enum EState {
        NotStarted,
        NotPressed,  // Working / NotPressed
        Pressed,     // Working / Pressed
        Deinitialized,
    };

    // The handler and the thread are required.
    CStartupKeyState(int32_t functionId, VFM::CKeyCodeHandler* handler, OMThread* thread);
    // Fatal once started and not yet deinitialised.
    ~CStartupKeyState() override;

    // Starts the statechart and registers for the virtual function; a
    // statechart that cannot start reports failure on the token.
    void initialize(SYMI::CConfirmationTokenPtr token);
    // Queues the deinitialisation with a share of the token (may be empty),
    // released when it has been handled.
    void deinitialize(SYMI::CConfirmationTokenPtr token);
    // True while the host's Control key is held down.
    bool isPressed() const;

    // IVirtualFunctionCB: the function fired.
    bool execute() override;
    int32_t getDelegatorIndex() override { return delegatorIndex_; }
    void setDelegatorIndex(int32_t index) override { delegatorIndex_ = index; }

    int32_t getFunctionId() const { return functionId_; }
    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(NotStarted)); }

private:
    int32_t functionId_;
    VFM::CKeyCodeHandler* handler_;
    int32_t delegatorIndex_ = 0;
    OMStatechartOf<CStartupKeyState> chart_{this, "CStartupKeyState"};
};

}  // namespace MAC
