#pragma once
// The chain that ends the current pattern with securing stitches (or with a
// temporary break at its end) and then stops the machine: primed by a key,
// started by its trigger, it sets the processor's control links, waits for
// the processor's part, the stop position and the stop, in that order, and
// then restores the links, may request a thread cut or a presser-foot lift
// and rewinds to the pattern on which sewing goes on. Lives on the sewing
// controller's thread; the receive operations may be called from any thread.
#include <atomic>
#include <cstdint>

#include "framework/omstatechart.h"
#include "kici/cmsgkicactivateled.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "swc/aswcobject.h"
#include "tcsi/cobservablereactive.h"

namespace SWC {

class ISewingController;

class CSwcFunctionChainSecuring : public ASwcObject,
                                  public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
                                  public TCSI::CObservableReactive,
                                  public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender {
public:
    // Fatal without controller.
    CSwcFunctionChainSecuring(ISewingController* controller, OMThread* thread);
    ~CSwcFunctionChainSecuring() override;

    // Starts the chart (idle); false with a trace when refused.
    bool startBehavior() override;

    bool isIdle() const { return idle_; }
    bool isTriggerPending() const { return triggerPending_; }

    // Each posts its event unless one of its class is still outstanding.
    void receiveEvSWCPrimeFunctionChain(int32_t ledId);
    void receiveEvSwcStartFunctionChainSecuring(int32_t patternIndex);
    void receiveEvSwcCancelFunctionChainSecuring();
    void receiveEvSwcFunctionChainSecuringSWCPartFinished();
    void receiveEvSwcFunctionChainStopPositionReached();
    void receivEevSwcFunctionChainMachineStopped();

    // The innermost active state ("idle", "triggerPending", ...).
    const char* getStateName() const;

private:
    enum : int32_t {
        kInsertSecuringStitches = 56,
        kPatternType = 59,
        kPatternTemporaryBreakAtEnd = 107,
        kThreadCutterAfterSecuring = 297,
        kPresserFootRaisingAfterSecuring = 298,
        kFunctionChainIsActive = 499,
    };

    void switchLed(bool on);
    bool openFunctionChain(int32_t patternIndex);
    void closeFunctionChain();
    void requestCutAndRaise();
    void finishFunctionChain();
    void refuseStart();
    // False while an event of the class is outstanding; else traces the name.
    template <class Event>
    bool mayPost(const char* name);

    ISewingController* controller_;
    // Written by the receive operations on the caller's thread.
    std::atomic<int32_t> startPatternIndex_{-1};
    bool idle_ = false;
    bool triggerPending_ = false;
    std::atomic<int32_t> ledId_{0};
    bool savedSecuringValue_ = false;
    int32_t savedPatternIndex_ = -1;
    OMStatechartOf<CSwcFunctionChainSecuring> chart_{this, "CSwcFunctionChainSecuring"};
};

}  // namespace SWC
