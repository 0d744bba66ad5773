#pragma once
// Turns the main shaft's passes through the stitch-clock window into the two
// steps of every stitch: entering the window turning forward starts the
// needle-side step, leaving it turning forward the feed-side step. With
// length measurement on, the needle-side step may wait up to 30 ms for the
// measured value.
#include <cstdint>
#include <memory>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace SWC {

class ISewingController;
class ISwcCoordDistributor;

class toEnterAbsoluteCoordsWindowInPositiveDirection_CSwcClockGenerator_Event
    : public OMTypedEvent<toEnterAbsoluteCoordsWindowInPositiveDirection_CSwcClockGenerator_Event, 31001> {};
class toEnterRelativeCoordsWindowInPositiveDirection_CSwcClockGenerator_Event
    : public OMTypedEvent<toEnterRelativeCoordsWindowInPositiveDirection_CSwcClockGenerator_Event, 31003> {};
class toEnterSilentMode_CSwcClockGenerator_Event
    : public OMTypedEvent<toEnterSilentMode_CSwcClockGenerator_Event, 31004> {};
class toExitSilentMode_CSwcClockGenerator_Event
    : public OMTypedEvent<toExitSilentMode_CSwcClockGenerator_Event, 31005> {};
class toValueFromLMSReceived_CSwcClockGenerator_Event
    : public OMTypedEvent<toValueFromLMSReceived_CSwcClockGenerator_Event, 31006> {};

class CSwcClockGenerator : public OMReactive {
public:
    // Receives the stitch-clock window's messages for the generator.
    class CSwcEnterRelativeCoordsWindow
        : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        explicit CSwcEnterRelativeCoordsWindow(CSwcClockGenerator* owner);
        void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

    private:
        CSwcClockGenerator* owner_;
    };

    CSwcClockGenerator(ISewingController* controller, ISwcCoordDistributor* distributor, OMThread* thread);
    ~CSwcClockGenerator() override;

    virtual void toEnterSilentMode();
    virtual void toExitSilentMode();
    virtual void setActualWindow(bool active);

    bool startBehavior() override;
    void receiveEvSwcEnterAbsoluteCoordsWindowInPositiveDirection();
    void receiveEvSwcEnterRelativeCoordsWindowInPositiveDirection();
    void toValueFromLMSReceived();
    void registerWindow();
    void unregisterWindow();
    void setMyWaitForLMS(bool wait) { myWaitForLMS_ = wait; }
    bool getMyWaitForLMS() const { return myWaitForLMS_; }
    bool getMyRelativeWindowIsActive() const { return myRelativeWindowIsActive_; }
    // The innermost active state ("absoluteCoordsActive", "silent", ...).
    std::string getStateName() const;
    CSwcEnterRelativeCoordsWindow* getWindowReceiver() const { return windowReceiver_.get(); }

private:
    void notifyRelative();
    void notifyAbsolute();

    ISewingController* itsISewingController_;
    ISwcCoordDistributor* itsISwcCoordDistributor_;
    bool myRelativeWindowIsActive_ = false;
    bool myWaitForLMS_ = false;
    OMStatechartOf<CSwcClockGenerator> chart_{this, "CSwcClockGenerator"};
    std::unique_ptr<CSwcEnterRelativeCoordsWindow> windowReceiver_;
};

}  // namespace SWC
