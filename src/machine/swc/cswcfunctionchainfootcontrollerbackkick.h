#pragma once
// The chain run by the foot controller's back kick: when the user's setting
// asks for securing stitches it has them inserted and fades the main drive
// out, waits for the stop position and the stop, and then may request a
// thread cut or a presser-foot lift and resets the securing control link.
// Lives on the sewing controller's thread; the receive operations may be
// called from any thread.
#include <cstdint>

#include "framework/omstatechart.h"
#include "kici/cmsgkicactivateled.h"
#include "maci/cmsgmacchangesystemmode.h"
#include "swc/aswcobject.h"
#include "tcsi/cobservablereactive.h"

namespace SWC {

class ISewingController;

class CSwcFunctionChainFootControllerBackKick : public ASwcObject,
                                                public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeSender,
                                                public TCSI::CObservableReactive,
                                                public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender {
public:
    // Fatal without controller.
    CSwcFunctionChainFootControllerBackKick(ISewingController* controller, OMThread* thread);
    ~CSwcFunctionChainFootControllerBackKick() override;

    // Starts the chart (idle); false with a trace when refused.
    bool startBehavior() override;
    virtual void notifyTieUpStitchesChanged() {}

    // Each posts its event unless one of its class is still outstanding.
    void receiveEvSwcStartFunctionChainFootControllerBackKick(int32_t patternIndex);
    void receiveEvSwcCancelFunctionChainFootControllerBackKick();
    void receiveEvSwcFunctionChainFootControllerBackKickSWCPartFinished();
    void receiveEvSwcFunctionChainFootControllerBackKickStopPositionReached();
    void receivEevSwcFunctionChainMachineStopped();

    // The innermost active state ("idle", "runningSWCPart", ...).
    const char* getStateName() const;

private:
    enum : int32_t {
        kInsertSecuringStitches = 56,
        kSecuringStitchModeOnBackKick = 620,
        kThreadCutterOnBackKick = 623,
        kPresserFootRaisingOnBackKick = 624,
    };

    bool applyBackwardSecuringStitchMode();
    void closeFunctionChain();
    void requestCutAndRaise();
    void finishFunctionChain();
    void refuseStart();
    // False while an event of the class is outstanding; else traces the name.
    template <class Event>
    bool mayPost(const char* name);

    ISewingController* controller_;
    OMStatechartOf<CSwcFunctionChainFootControllerBackKick> chart_{this, "CSwcFunctionChainFootControllerBackKick"};
};

}  // namespace SWC
