#pragma once
// Turns the main drive link's stop and fading requests into calls on the
// upper shaft control, each only in the state where it makes sense: running
// regularly, fading, or waiting for the stop.
#include "framework/omstatechart.h"
#include "swc/aswcobject.h"
#include "tcsi/cobservablereactive.h"

namespace USCI {
class IUpperShaftControl;
}

namespace SWC {

class CSwcFadeAndBreakController : public TCSI::CObservableReactive, public ASwcObject {
public:
    explicit CSwcFadeAndBreakController(OMThread* thread);
    ~CSwcFadeAndBreakController() override;

    bool startBehavior() override;
    void setItsIUpperShaftControl(USCI::IUpperShaftControl* control) { itsIUpperShaftControl_ = control; }
    USCI::IUpperShaftControl* getItsIUpperShaftControl() const { return itsIUpperShaftControl_; }

    // Post their event unless one of its class is still outstanding; true.
    virtual bool releaseBreakAtBottom();
    virtual bool releaseBreakAtPreselected();
    virtual bool releaseBreakAtTop();
    virtual bool releaseCancelFading();
    // Act on the upper shaft control at once, whatever the state.
    virtual bool releaseNeedleToggle();
    virtual void startFading();
    virtual bool releaseStartFading();
    virtual bool releaseStopPositionReached();

    // "regularRunning", "fading", "waitingForStopped" (or "" before the start).
    std::string getStateName() const;

private:
    // The upper shaft control, or null after the not-available trace.
    USCI::IUpperShaftControl* control();
    template <class Event>
    bool postUnlessPending();

    USCI::IUpperShaftControl* itsIUpperShaftControl_ = nullptr;
    OMStatechartOf<CSwcFadeAndBreakController> chart_{this, "CSwcFadeAndBreakController"};
};

}  // namespace SWC
