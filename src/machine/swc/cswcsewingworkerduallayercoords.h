/*
 * Declares the dual-layer form of the sewing worker as a set of overrides on CSwcSewingWorker, so
 * callers can drive it through the base class while mode preparation, actuation switching, clutch
 * handling and tension updates land here. The overrides share two helper objects, a clock
 * generator and a coordinate distributor, held as raw pointers and reachable through two getters.
 * Both pointers start out null, so code that uses them depends on their having been set up.
 */
#pragma once
// The sewing worker in use: every stitch command carries a needle-side and a
// feed-side layer, executed by the clock generator and the coordinate
// distributor that the worker owns, on the axes of the axis server.
#include "swc/cswcsewingworker.h"

// A forward declaration is enough here because this header uses the type only as a pointer; a
// source file that calls into it must include the full definition.
class OMThread;

namespace SWC {

class CSwcClockGenerator;
class CSwcCoordDistributor;

class CSwcSewingWorkerDualLayerCoords : public CSwcSewingWorker {
public:
    // The clock generator and the distributor run on thread; none: the
    // sewing controller manager's thread.
    CSwcSewingWorkerDualLayerCoords(CSwcConfiguration* configuration, ISewingController* controller,
                                    OMThread* thread = nullptr);
    // The base destructor is virtual, as the override proves, so deleting the worker through a
    // base pointer also runs this one.
    ~CSwcSewingWorkerDualLayerCoords() override;

    // The override keyword makes the compiler check each signature against the base class, so a
    // parameter type changed there must be changed here too.
    bool applyTieUpStitchTarget() override;
    void refreshCommandList() override;
    void disableActuations() override;
    void enableActuations() override;
    void doEnterSilentMode() override;
    void doExitSilentMode() override;
    void doForceProcessTrigger() override;
    bool doInitialize() override;
    bool doPrepareDQPFreeHandSewingMode() override;
    bool doPrepareDQPSewingMode() override;
    bool doPrepareSewingMode() override;
    bool doReadConfiguration() override;
    void doRegisterCB() override;
    void doRestartActuations() override;
    void doUnregisterCB() override;
    void doUpdateCurrentStitch(int32_t stitch, bool immediately) override;
    void doUpdatePresserFootPressure(double pressure) override;
    int32_t doUpdateThreadTension() override;
    int32_t doUpdateUpperFeedY() override;
    // The eight results leave through the references. The caller must pass variables of exactly
    // these types, four float and four long, because a non-const reference does not bind to a
    // converted value.
    void getFeedXRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h) override;
    void getFeedYRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h) override;
    void getNeedlePositionXRanges(float& a, float& b, float& c, float& d, long& e, long& f, long& g, long& h) override;
    void handleRestartSegment(int32_t segment) override;
    bool hasFabricFeedX() override;
    bool hasNeedleBarClutch() override;
    void getRegularSupplierValue() override;
    bool isRelativeCoordsRegion() override;
    void sendTieUpStitchesParameter() override;
    void setAxesSharedMode(bool shared) override;
    void forwardParameterChange(ParameterPtr parameter) override;
    bool applyNeedleBarClutchForCommand() override;
    bool applyNeedleBarClutch() override;
    void setNeedleBarClutchRequired(bool required) override;
    void setNeedleBarClutchEngaged(bool engaged) override;
    void notifyController(int32_t value) override;
    void updateThreadTensionStrategy(ParameterPtr parameter) override;
    void setFeedXRangeMode(bool active) override;
    void setSecuringStitchMode(ParameterPtr mode) override;
    void setDefaultAxisValue(bool blocked) override;
    void processSecuringRequest(bool flag1, ParameterPtr data, ParameterPtr parameter, bool flag2) override;
    void processStitchValue(ParameterPtr value) override;
    void refreshNeedleBarClutch() override;
    void updateTieUpStitches() override;
    void releaseDedicatedTieUpStitches(int32_t count) override;
    void toggleNeedleBarClutch() override;
    void setDQPInsertSecuringStitchesIsActive(bool active) override;
    // The trailing flag has no default, so the number of arguments alone decides between this
    // override and the twelve-value overload.
    void setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5, double v6, double v7, double v8,
                                double v9, double v10, double v11, double v12, bool flag) override;
    void setMyWaitForLMS(bool wait) override;
    void setNeedleBarClutchState(bool engaged) override;
    void onThreadTensionParameterChanged(ParameterPtr parameter) override;
    void onThreadTensionStrategyParameterChanged(ParameterPtr parameter) override;
    bool switchToPreviousGenerator() override;
    void switchToRegularGenerator(bool remember) override;
    void valueFromLMSReceived() override;
    void dropSecuringResume() override;

    // The twelve-value form: the distributor's limits with the flag false.
    void setMaxDifferenceCoords(double v1, double v2, double v3, double v4, double v5, double v6, double v7, double v8,
                                double v9, double v10, double v11, double v12);

    // The caller only borrows the object and must not delete it; test the pointer for null first.
    CSwcClockGenerator* getItsCSwcClockGenerator() const { return itsCSwcClockGenerator_; }
    CSwcCoordDistributor* getItsCSwcCoordDistributor() const { return itsCSwcCoordDistributor_; }

private:
    // Raw pointers free nothing by themselves, so releasing both helpers is up to this class's own
    // code.
    CSwcCoordDistributor* itsCSwcCoordDistributor_ = nullptr;
    CSwcClockGenerator* itsCSwcClockGenerator_ = nullptr;
};

}  // namespace SWC
