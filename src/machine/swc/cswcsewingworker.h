/*
 * Defines the abstract interface through which stitch execution is driven, together with the two
 * borrowed pointers that its strategies share. Operations fall into three groups: pure virtual
 * ones that a concrete strategy has to implement, ones whose default quietly does nothing or
 * returns false, and ones whose default is fatal. The compiler enforces only the first group; a
 * forgotten override in the third shows up when the call is made.
 */
#pragma once
// The sewing controller's handle on stitch execution. The base declares every
// operation; an operation that a strategy must provide traces and is fatal.
#include <cstdint>

#include "swc/aswcobject.h"
#include "swc/isewingcontroller.h"

namespace SWC {

// A forward declaration is enough here, since the header only stores and passes on a pointer to
// it.
class CSwcConfiguration;

// Can't be instantiated itself because of its pure virtual members. The configuration and the
// controller must outlive the worker, which keeps raw pointers to them.
class CSwcSewingWorker : public ASwcObject {
public:
    using ParameterPtr = ISewingController::ParameterPtr;

    // Neither pointer may be null; both are checked during construction.
    CSwcSewingWorker(CSwcConfiguration* configuration, ISewingController* controller);
    ~CSwcSewingWorker() override;

    virtual bool applyTieUpStitchTarget();
    virtual bool notifySewingWorker(int32_t value);
    virtual void refreshCommandList();
    virtual void disableActuations();
    virtual void enableActuations();
    // Fatal unless overridden, like doExitSilentMode and doForceProcessTrigger below, whereas
    // enableActuations and disableActuations above may be left out by a strategy.
    virtual void doEnterSilentMode();
    virtual void doExitSilentMode();
    virtual void doForceProcessTrigger();
    // The default returns false, so a strategy that doesn't override this reports a failed start
    // instead of stopping the program.
    virtual bool doInitialize();
    virtual bool doPrepareDQPFreeHandSewingMode();
    virtual bool doPrepareDQPSewingMode();
    virtual bool doPrepareSewingMode();
    virtual bool doReadConfiguration();
    virtual void doRegisterCB();
    virtual void doRestartActuations();
    virtual void doUnregisterCB();
    virtual void doUpdateCurrentStitch(int32_t stitch, bool immediately);
    virtual void doUpdatePresserFootPressure(double pressure);
    virtual int32_t doUpdateThreadTension();
    virtual int32_t doUpdateUpperFeedY();
    // In all three range getters a to d carry the float limits and e to h the long limits, each
    // running from the outermost negative to the outermost positive one. They are pure outputs
    // that may stay unwritten, so initialize them before the call.
    virtual void getFeedXRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h);
    virtual void getFeedYRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h);
    virtual void getNeedlePositionXRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h);
    virtual void handleFadeAndBreak();
    virtual void handleRestartSegment(int32_t segment);
    // A query, yet its default is fatal: a strategy has to answer it even when the answer is no.
    // The same holds for hasNeedleBarClutch.
    virtual bool hasFabricFeedX();
    virtual bool hasNeedleBarClutch();
    virtual void getRegularSupplierValue();
    virtual bool isRelativeCoordsRegion();
    // Pure virtual, so a strategy that lacks it doesn't compile as a concrete class.
    virtual void sendTieUpStitchesParameter() = 0;
    virtual void setAxesSharedMode(bool shared) = 0;
    virtual void forwardParameterChange(ParameterPtr parameter);
    virtual bool applyNeedleBarClutchForCommand() = 0;
    virtual bool applyNeedleBarClutch() = 0;
    virtual void setNeedleBarClutchRequired(bool required);
    virtual void setNeedleBarClutchEngaged(bool engaged);
    virtual void notifyController(int32_t value);
    virtual void updateThreadTensionStrategy(ParameterPtr parameter);
    virtual void setFeedXRangeMode(bool active);
    virtual void setSecuringStitchMode(ParameterPtr mode);
    virtual void setDefaultAxisValue(bool blocked) = 0;
    virtual void processSecuringRequest(bool flag1, ParameterPtr data, ParameterPtr parameter, bool flag2);
    virtual void processStitchValue(ParameterPtr value);
    virtual void refreshNeedleBarClutch();
    virtual void updateTieUpStitches();
    virtual void releaseDedicatedTieUpStitches(int32_t count);
    virtual void toggleNeedleBarClutch();
    virtual void setDQPInsertSecuringStitchesIsActive(bool active);
    virtual void setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5, double v6, double v7,
                                        double v8, double v9, double v10, double v11, double v12, bool flag);
    virtual void setMyWaitForLMS(bool wait);
    virtual void setNeedleBarClutchState(bool engaged);
    virtual void onThreadTensionParameterChanged(ParameterPtr parameter);
    virtual void onThreadTensionStrategyParameterChanged(ParameterPtr parameter);
    virtual bool switchToPreviousGenerator();
    virtual void switchToRegularGenerator(bool remember);
    virtual void valueFromLMSReceived();
    // A new combination is activated: a resume saved in the previous one is dropped.
    virtual void dropSecuringResume();

    // Orders a range set: a <= b <= 0 <= c <= d and e <= f <= 0 <= g <= h.
    static void normalizeRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h);

    CSwcConfiguration* getItsCSwcConfiguration() const { return itsCSwcConfiguration_; }
    ISewingController* getItsISewingController() const { return itsISewingController_; }

protected:
    // Protected so that strategies can use both pointers directly; they are set once in the
    // constructor.
    CSwcConfiguration* itsCSwcConfiguration_;
    ISewingController* itsISewingController_;
};

}  // namespace SWC
