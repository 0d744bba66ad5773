/*
 * Holds the state and default behaviour that derived strategies share; each must at least supply
 * getMaxSpeed(). Message handlers are the way in: they store the request or compare ids, then call
 * a virtual operation, which the strategy answers with the protected helpers. A speed passes
 * through three stages: the demand from getMSSSpeed(), the cap in effectiveLimit_ and the result
 * in commandedSpeed_, which setMaxSpeedLimit() checks again when the cap moves. The construction
 * steps are called by the strategy, and a helper whose script or watcher was not created does
 * nothing or returns false.
 */
#pragma once
// The common base of the upper shaft control's strategies: the dialogue with the
// manual speed sensor, the move requests to the main drive and its results, the
// condition checks, the scripts, the speed limit, the start/stop LEDs and the
// report of starts and stops to the owner and on the bus. A strategy adds its
// statechart; the base turns each message into one of its triggered operations.
#include <cstdint>
#include <string>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "cmdi/ccmdexecuter.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "kici/cmsgkicactivateled.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "msgi/cmsgtimer.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"
#include "mssi/cmsgmsstogglestopposition.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/paramids.h"
#include "seri/icomplextype.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"
#include "usci/cmsguscstate.h"
#include "usci/iuppershaftcontrol.h"
#include "usci/iuppershaftcontrolcb.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace USC {

// Only a pointer to it is held here. Code that deletes the watcher needs the full class, as the
// source file has, so that its destructor runs and unregisters the window.
class CCheckKickbackPosition;

// Owns the watcher, the observer and the four scripts through plain pointers and gives them up in
// its destructor, so an object must not be copied. The callbacks and the thread are not owned;
// whoever sets a callback has to clear it before that callback dies. Many bases bring their own
// send(), hence the calls qualified with the sender's name. Operations with an empty default are
// optional, and toMSSKickback() by default answers the request with result 0, so a strategy
// without kick-back or scripts can leave those alone. speedLimit_ keeps the limit as requested,
// effectiveLimit_ the one capped by getMaxSpeed().
class CUpperShaftControl : public USCI::IUpperShaftControl,
                           public MSSI::CMsgMSSSet::CMsgMSSSetReceiver,
                           public MSSI::CMsgMSSResult::CMsgMSSResultSender,
                           public UMSI::CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                           public UMSI::CMsgUMSResult::CMsgUMSResultReceiver,
                           public UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender,
                           public SERI::IComplexType,
                           public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
                           public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender,
                           public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver,
                           public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender,
                           public MSSI::CMsgMSSToggleStopPosition::CMsgMSSToggleStopPositionReceiver,
                           public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                           public KICI::CMsgKICActivateLED::CMsgKICActivateLEDSender,
                           public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                           public CMDI::CCmdExecuter::ICmdExecuterCB,
                           public MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedReceiver,
                           public MSGI::CMsgTimer::CMsgTimerReceiver,
                           public USCI::CMsgUSCState::CMsgUSCStateSender,
                           public CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender {
public:
    static constexpr const char* kNeedleStopTop = "USC_NeedleStopTop";
    static constexpr const char* kNeedleStopBottom = "USC_NeedleStopBottom";
    static constexpr const char* kBigWindow = "USCT_BigWindow";
    static constexpr const char* kKickbackCondition = "USC_Kickback";
    static constexpr int32_t kNeedleStopIsUpId = PARI::SEW_NEEDLE_STOP_POSITION_IS_UP;
    static constexpr int32_t kSewMaxSpeedId = 1;
    static constexpr int32_t kTqxSpeedLimitId = 49;
    static constexpr int32_t kSewSpeedLimitId = 307;
    static constexpr int32_t kEbySpeedLimitId = 308;
    static constexpr int32_t kPresserFootSpeedMaxId = 352;

    // Tells the owner and the bus once per start and once per stop.
    class CMachineStateObserver : public OMReactive {
    public:
        // Builds the chart and starts it at once, so the owner must already be able to take
        // notifications. The chart remembers what was last reported, which is why results can be
        // passed in without a check for repeats. Traced from the stop state, the calls toRun,
        // toRun, toSoftStop, toStop, toStop give notifyStarted(), nothing, notifyStopped(true),
        // notifyStopped(false) and nothing. The owner creates it in createObservers(); a strategy
        // that skips that step still gets its move results but sends no such reports from them.
        CMachineStateObserver(CUpperShaftControl* owner, OMThread* thread);
        // Called when the current move reports state 1. It reports a start from stop and from
        // softStop, so running on after a soft stop counts as a new start, while a further call in
        // run changes nothing.
        void toRun();
        // Called when the current move ends with state 0 and reason 5. It has an effect in run
        // only: a machine that is already stopped, softly or fully, is not reported as softly
        // stopped again.
        void toSoftStop();
        // Called for the other ends of the current move, except lost control, and for the end of a
        // move with a higher id. It acts in run and in softStop, and both report
        // notifyStopped(false). The strategy's toUMSResultStop() has already run by then, so a
        // move it started there was sent before this report.
        void toStop();

    private:
        // Points back to the object that created this observer and is not owned. The transition
        // actions use it without a null check, so it must be valid from construction on; the owner
        // deletes the observer in its own destructor, which keeps the pointer valid for as long as
        // it is needed.
        CUpperShaftControl* owner_;
        // Bound to this object by address, so a copied or moved observer would carry a chart that
        // still refers to the first one. The actions are lambdas without captures that receive the
        // observer as their argument and reach the owner through it.
        OMStatechartOf<CMachineStateObserver> chart_{this, "CMachineStateObserver"};
    };

    ~CUpperShaftControl() override;
    // Tests only, on the thread of the first strategy: deletes the "USC" set.
    static void releaseParameterSet();

    // IUpperShaftControl
    void disableStart() override;
    void enableStart() override;
    void setCallback(USCI::IUpperShaftControlCB* callback) override { startCallback_ = callback; }
    void setSecondCallback(USCI::IUpperShaftControlCB* callback) override { stopCallback_ = callback; }
    void clearCallback(USCI::IUpperShaftControlCB* callback) override;
    void clearSecondCallback(USCI::IUpperShaftControlCB* callback) override;
    void setSpeedLimit(int32_t limit) override;
    void setRunCondition(const std::string& name) override { runCondition_ = name; }
    void setStartCondition(const std::string& name) override { startCondition_ = name; }

    // Triggered operations; a fatal default is a broken precondition of a strategy.
    virtual void onKickbackPosition(bool inWindow);
    virtual void toChangeMaxSpeed();
    virtual void toConditionsFailed();
    virtual void toConditionsOk();
    virtual void toDisableStart();
    virtual void toEnableStart();
    virtual void onSubModeEntered() {}
    virtual void onSubModeLeft() {}
    virtual void toMSSAbort();
    virtual void toMSSChange();
    virtual void toMSSKickback() { sendMSSResult(0); }
    virtual void toMSSKickbackEnd() {}
    virtual void toMSSStart();
    virtual void toMSSStop();
    virtual void toMSSStopNozero();
    virtual void toPresserFootIsDown();
    virtual void toPresserFootIsUp();
    virtual void toScriptFailed() {}
    virtual void toScriptOk() {}
    virtual void toStartAccept();
    virtual void toStop();
    virtual void onTimer();
    virtual void toUMSControlLost() {}
    virtual void toUMSResultSoftStop();
    virtual void toUMSResultStart();
    virtual void toUMSResultStop();
    // The speed the foot control demands: MinMSSSpeed up to getMaxSpeed in percent.
    virtual uint32_t getMSSSpeed();
    virtual uint32_t getMaxSpeed() = 0;
    virtual void setMaxSpeedLimit(uint32_t limit);
    virtual void moveToKickbackStop();
    virtual void sendInitialMSSResult() { sendMSSResult(4); }
    virtual void runAtSpeed(uint32_t rotations);
    virtual void moveToTopSlowly();
    virtual void moveToStopWindow(bool fromParameter);
    virtual void moveToBigWindow(int32_t unused = 0);

    // Message handlers.
    void onMsgMSSSet(const MSSI::CMsgMSSSet& message) override;
    void onMsgUMSResult(const UMSI::CMsgUMSResult& message) override;
    void onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgMACSystemModeChanged(const MACI::CMsgMACSystemModeChanged& message) override;
    void onMsgTimer(const MSGI::CMsgTimer& message) override;
    void onMsgMSSToggleStopPosition(const MSSI::CMsgMSSToggleStopPosition&) override {}
    void onFailed() override { toScriptFailed(); }
    void onSuccessful() override { toScriptOk(); }

    // The configuration "USC_UpperShaftControl".
    const char* getClassName() override { return "USC_UpperShaftControl"; }
    uint16_t getObjectId() override { return configurationId_; }
    void setObjectId(uint16_t id) override { configurationId_ = id; }
    void describeAttributes(SERI::ISerContext& context) override;

    uint32_t getEffectiveLimit() const { return effectiveLimit_; }
    uint32_t getCommandedSpeed() const { return commandedSpeed_; }
    const std::string& getStopWindow() const { return stopWindow_; }
    uint32_t getPosSpeed() const { return posSpeed_; }
    uint32_t getFadingSpeed() const { return fadingSpeed_; }
    uint32_t getMinMSSSpeed() const { return minMSSSpeed_; }
    bool getStopImmediateAtConditionFailed() const { return stopImmediateAtConditionFailed_; }

protected:
    explicit CUpperShaftControl(OMThread* thread);

    void showIdleLEDs();
    void showReadyLEDs();
    void showRunningLEDs();
    void showLED5Only();
    bool runKickbackScript() { return runScript(kickbackScript_); }
    bool runResumeScript() { return runScript(resumeScript_); }
    bool runStartScript() { return runScript(startScript_); }
    bool runStopScript() { return runScript(stopScript_); }
    void checkStartCondition();
    void checkKickbackCondition();
    void assertRunCondition();
    void assertKickbackCondition();
    void releaseRunCondition();
    void releaseKickbackCondition();
    void sendMSSResult(int32_t state);
    void watchKickbackWindow();
    void stopWatchingKickbackWindow();
    bool lastMSSRequestWas(int32_t state, uint32_t value) const;
    // SEW_NEEDLE_STOP_POSITION_IS_UP of the "USC" set.
    bool isNeedleStopUp() const;
    void setStopWindow(const std::string& window) { stopWindow_ = window; }
    void setCommandedSpeed(uint32_t speed) { commandedSpeed_ = speed; }
    const std::string& getStartCondition() const { return startCondition_; }
    // A move that is not current is still answered; its stop counts as a newer request's.
    uint32_t sendMove(const std::string& window, int32_t direction, uint32_t rotations, uint32_t speed,
                      bool softStop = false, bool current = true);
    void assertStartCondition();
    void releaseStartCondition();
    // Ends a still running start script.
    void abortStartScript();
    // The last published value of the parameter, when it is known as a number.
    static bool lastPublished(int32_t id, uint32_t& value);
    // A request the strategy has no use for: dropped with a warning naming it.
    static void ignoreRequest(const char* operation);
    void notifyStarted();
    void notifyStopped(bool softStop);
    // Notes the request's id, State and Value as the last MSS request.
    void storeMSSRequest(const MSSI::CMsgMSSSet& message);
    int32_t getMoveRequestId() const { return moveRequestId_; }
    CMachineStateObserver* getObserver() const { return observer_; }

    // Construction steps of a strategy.
    void createObservers();
    void loadStartScript();
    void loadStopScript();
    void loadKickbackScript();
    void loadResumeScript();

    CCheckKickbackPosition* kickbackWatcher_ = nullptr;
    OMThread* thread_;
    uint32_t speedLimit_ = static_cast<uint32_t>(kNoSpeedLimit);
    uint32_t effectiveLimit_ = static_cast<uint32_t>(kNoSpeedLimit);

private:
    bool runScript(CMDI::CCmdExecuter* executer);
    CMDI::CCmdExecuter* loadScript(const char* member);

    int32_t mssRequestId_ = 0;
    int32_t mssState_ = 5;
    uint32_t mssValue_ = 0;
    uint32_t commandedSpeed_ = 0;
    int32_t moveRequestId_ = 0;
    std::string stopWindow_ = kNeedleStopTop;
    std::string startCondition_ = "USC_Default";
    std::string runCondition_ = "USC_Default";
    uint32_t fadingSpeed_ = 60;
    uint32_t minMSSSpeed_ = 5;
    bool stopImmediateAtConditionFailed_ = true;
    uint32_t posSpeed_ = 25;
    int32_t waitStartMs_ = 0;
    uint16_t configurationId_ = 1;
    bool startDisabled_ = false;
    CMDI::CCmdExecuter* kickbackScript_ = nullptr;
    CMDI::CCmdExecuter* resumeScript_ = nullptr;
    CMDI::CCmdExecuter* startScript_ = nullptr;
    CMDI::CCmdExecuter* stopScript_ = nullptr;
    CMachineStateObserver* observer_ = nullptr;
    USCI::IUpperShaftControlCB* startCallback_ = nullptr;
    USCI::IUpperShaftControlCB* stopCallback_ = nullptr;
};

}  // namespace USC
