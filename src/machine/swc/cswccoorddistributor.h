#pragma once
// Executes stitch commands: on the clock generator's needle-side notification
// it takes the next command through its command getter and moves the needle
// axes, on the feed-side notification it moves the feed axes. It also carries
// out the sewing worker's requests on the axes and the pattern processor's
// command generators. While silent it ignores the stitch notifications.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/omstatechart.h"
#include "framework/omtypedevent.h"
#include "mmu/ceventpool.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "swc/isewingcontroller.h"
#include "swc/iswccoorddistributor.h"
#include "tcsi/cobservablereactive.h"

namespace BTI {
class CRangeVector;
}

namespace SWC {

class CSwcCommandGetter;
class CSwcCommandGetterMixedSystem;
class CSwcThreadTension;
class CSwcThreadTensionContext;
class ISwcCommandGetter;

template <class Self, int16_t Id>
class CSwcCoordDistributorIntEvent : public OMTypedEvent<Self, Id, MMU::CEventPool<8>> {
public:
    explicit CSwcCoordDistributorIntEvent(int32_t value) : value(value) {}
    int32_t value;
};

class evSwcUpdateCurrentStitch : public CSwcCoordDistributorIntEvent<evSwcUpdateCurrentStitch, 2201> {
    using CSwcCoordDistributorIntEvent::CSwcCoordDistributorIntEvent;
};
class evSwcStartCurrentCombination : public OMTypedEvent<evSwcStartCurrentCombination, 2202, MMU::CEventPool<8>> {};
class evSwcUpdateCurrentStitchImmediately
    : public CSwcCoordDistributorIntEvent<evSwcUpdateCurrentStitchImmediately, 2203> {
    using CSwcCoordDistributorIntEvent::CSwcCoordDistributorIntEvent;
};
class evSwcReleaseDedicatedTieUpStitches
    : public CSwcCoordDistributorIntEvent<evSwcReleaseDedicatedTieUpStitches, 2204> {
    using CSwcCoordDistributorIntEvent::CSwcCoordDistributorIntEvent;
};

class toEnterSilentMode_CSwcCoordDistributor_Event
    : public OMTypedEvent<toEnterSilentMode_CSwcCoordDistributor_Event, 31000> {};
class toExitSilentMode_CSwcCoordDistributor_Event
    : public OMTypedEvent<toExitSilentMode_CSwcCoordDistributor_Event, 31001> {};
class toNotifyEnterAbsoluteCoordsWindow_CSwcCoordDistributor_Event
    : public OMTypedEvent<toNotifyEnterAbsoluteCoordsWindow_CSwcCoordDistributor_Event, 31002> {};
class toNotifyEnterRelativeCoordsWindow_CSwcCoordDistributor_Event
    : public OMTypedEvent<toNotifyEnterRelativeCoordsWindow_CSwcCoordDistributor_Event, 31003> {};
class toSWCStartCurrentCombination_CSwcCoordDistributor_Event
    : public OMTypedEvent<toSWCStartCurrentCombination_CSwcCoordDistributor_Event, 31004> {};
class toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event
    : public OMTypedEvent<toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event, 31005> {
public:
    explicit toSWCUpdateCurrentStitch_CSwcCoordDistributor_Event(int32_t value) : value(value) {}
    int32_t value;
};
class toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event
    : public OMTypedEvent<toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event, 31006> {
public:
    explicit toSwcUpdateCurrentStitchImmediately_CSwcCoordDistributor_Event(int32_t value) : value(value) {}
    int32_t value;
};

class CSwcCoordDistributor : public TCSI::CObservableReactive,
                             public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                             public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                             public ISwcCoordDistributor {
public:
    using ParameterPtr = ISewingController::ParameterPtr;

    CSwcCoordDistributor(ISewingController* controller, OMThread* thread);
    ~CSwcCoordDistributor() override;

    // ISwcCoordDistributor
    void applyBalanceAndEnableNeedleBarClutch(CommandPtr& command) override;
    void applyBalance(CommandPtr& command) override;
    void processCommand(CommandPtr& command) override;
    void releaseTieUpStitchesIfPending() override;
    bool fitCommandToNeedleBarRanges(CommandPtr& command, bool adjust) override;
    bool fitToNeedleBarRanges(double& value, bool adjust, bool& adjusted) override;
    CommandPtr getCommandFetchedLast() override { return myCommandFetchedLast; }
    CommandPtr getCommandBeforeFetch() override { return myCommandBeforeFetch; }
    CommandPtr getCurrentCommand() override { return myCurrentCommand; }
    CommandPtr getSavedNextCommand() override { return mySavedNextCommand; }
    CommandPtr getSavedCurrentCommand() override { return mySavedCurrentCommand; }
    bool isRelativeCoordsRegion() override;
    void sendTieUpStitchesParameter() override;
    void processAbsoluteCoordsTrigger(CommandPtr& command) override;
    void processRelativeCoordsTrigger(CommandPtr& command) override;
    void notifyEnterAbsoluteCoordsWindow() override;
    void notifyEnterRelativeCoordsWindow() override;
    void updateCurrentStitch(int32_t stitch) override;
    void releaseDedicatedTieUpStitches(int32_t count) override;
    void setRelativeWindowActive(bool active) override;
    void setCommandFetchedLast(const CommandPtr& command) override;
    void setCommandBeforeFetch(const CommandPtr& command) override;
    void setCurrentCommand(const CommandPtr& command) override;

    virtual void doReleaseDedicatedTieUpStitches(int32_t count);
    virtual void getRegularSupplierValue();
    virtual void setAxesSharedMode(bool shared);
    virtual void forwardParameterChange(ParameterPtr parameter);
    virtual bool applyNeedleBarClutchForCommand();
    virtual bool applyNeedleBarClutch();
    virtual void updateThreadTensionStrategy(ParameterPtr parameter);
    virtual void setDefaultAxisValue(bool blocked);
    virtual void toEnterSilentMode();
    virtual void toExitSilentMode();
    virtual void toSWCStartCurrentCombination();
    virtual uint32_t queueReleaseDedicatedTieUpStitches(int32_t count);
    virtual uint32_t updateCurrentStitchImmediately(int32_t stitch);
    virtual void processSecuringRequest(bool breakAtEnd, ParameterPtr republish, ParameterPtr mode,
                                        bool keepFeedPosition);
    virtual void processStitchValue(ParameterPtr value);
    virtual void toggleNeedleBarClutch();
    virtual void setMaxDifferenceCoords(double r1, double r2, double r3, double r4, double r5, double r6, double r7,
                                        double r8, double r9, double r10, double r11, double r12, bool force);
    virtual void doUpdateCurrentStitch(int32_t stitch);
    virtual void restoreRegularGenerator();
    virtual void setSavedNextCommand(const CommandPtr& command);
    virtual void setSavedCurrentCommand(const CommandPtr& command);

    bool startBehavior() override;
    bool readConfiguration();
    bool applyTieUpStitchTarget();
    void refreshCommandList();
    void disableActuations();
    void enableActuations();
    void setNeedleBarClutchRequired(bool required);
    void setNeedleBarClutchEngaged(bool engaged);
    void setFeedXRangeMode(bool active);
    void setSecuringStitchMode(ParameterPtr mode);
    void refreshNeedleBarClutch();
    void updateTieUpStitches();
    void restartSegment(int32_t segment);
    void setDQPInsertSecuringStitchesIsActive(bool active);
    void setNeedleBarClutchState(bool engaged) { myEnableNeedleBarClutch = engaged; }
    void onThreadTensionParameterChanged(ParameterPtr parameter);
    void onThreadTensionStrategyParameterChanged(ParameterPtr parameter);
    void updatePresserFootPressure(double pressure);
    int32_t updateThreadTension();
    int32_t updateUpperFeedY();
    bool switchToPreviousGenerator();
    void switchToRegularGenerator(bool remember);
    // Forgets securing stitches started in the relative region and the resume
    // from the commands saved then: they belong to the combination sewn then.
    void dropSecuringResume();
    void toSWCUpdateCurrentStitch(int32_t stitch);
    void toSwcUpdateCurrentStitchImmediately(int32_t stitch);

    // Coordinate processing.
    void doMoveAbsoluteXAxis(float x);
    void calcYPosition(double y);
    void applyBalanceX(double& value);
    void applyBalanceY(double& value);
    void applyUpperFeedBalance(float& value);
    void computeThreadConsumption(const CommandPtr& current, const CommandPtr& command);
    // Pulls a target beyond the barrier interval that holds the current
    // position back inside it.
    void fitToNeedleBarBarrier(float current, double& target);

    ISwcCommandGetter* getActiveCommandGetter() const { return myActiveCommandGetter; }
    // The thread-tension strategies, their selection and the pipeline.
    CSwcThreadTension& getThreadTension() const { return *myThreadTension; }
    const CommandPtr& getNextCommandSlot() const { return myNextCommand; }
    float getMyLastNeedlePositionX() const { return myLastNeedlePositionX; }
    bool getResumePending() const { return myResumePending; }
    bool getSecuringStitchesPending() const { return mySecuringStitchesPending; }
    bool getEnableNeedleBarClutch() const { return myEnableNeedleBarClutch; }
    // "active" or "silent" (or "" before the start).
    std::string getStateName() const;

    // A list parameter's values as sorted, complete (lower, upper) pairs; an
    // odd trailing value is dropped and a reversed pair swapped (Error trace
    // once per change of the list). Empty without a value.
    static std::vector<double> readPairList(int32_t id);

private:
    void needleSideNotification();
    void feedSideNotification();
    void takeNextCommandAndMoveNeedle();
    void moveFeedToZero();
    // Where the needle and the feed axes stand now (mm).
    struct AxisPositions {
        float needleX = 0.0f;
        float feedX = 0.0f;
        float feedY = 0.0f;
    };
    AxisPositions actualAxisPositions();
    void traceAbsCoords(const CommandPtr& command);
    void traceRelCoords(const CommandPtr& command);
    std::string combinationTitle() const;
    ParameterPtr makeParameter(int32_t id, float value) const;
    template <class Event>
    uint32_t queue(int32_t value);

    CommandPtr myCommandFetchedLast;
    CommandPtr myCommandBeforeFetch;
    CommandPtr myNextCommand;
    bool mySecuringStitchesPending = false;
    float myLastNeedlePositionX = 0.0f;
    CommandPtr myCurrentCommand;
    bool myNeedleBarClutchRequired = false;
    bool myEnableNeedleBarClutch = false;
    CommandPtr mySavedNextCommand;
    CommandPtr mySavedCurrentCommand;
    bool myResumePending = false;
    ParameterPtr myParameterToRepublish;
    CSwcCommandGetter* myCommandGetter = nullptr;
    CSwcCommandGetterMixedSystem* myCommandGetterMixedSystem = nullptr;
    CSwcThreadTensionContext* myThreadTensionContext = nullptr;
    CSwcThreadTension* myThreadTension = nullptr;
    ISewingController* itsSewingController;
    ISwcCommandGetter* myActiveCommandGetter = nullptr;
    int32_t tableSegmentPattern_ = -1;
    int32_t tableSegment_ = -1;
    int32_t tableSegmentCount_ = 0;
    OMStatechartOf<CSwcCoordDistributor> chart_{this, "CSwcCoordDistributor"};
};

// Classes no code sends: their pools are built all the same.
inline const bool kUnsentCoordEventPools = prepareEventClasses<evSwcStartCurrentCombination>();

}  // namespace SWC
