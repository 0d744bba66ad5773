#pragma once
// The coordinate distributor's thread-tension part: its strategies, the
// selection of the shifter and the directional strategy by the pattern's
// strategy parameters, the pipeline that combines them, and the two handlers
// that bring the result to the thread-tension axis (hidden: offset and
// emphasis; transparent: the tension itself, also written into the pattern's
// SEW_THREAD_TENSION). The distributor owns one and forwards to it.
#include <memory>

#include "swc/cswcttstrategytables.h"
#include "swc/iswcthreadtensionstrategy.h"

namespace SWC {

class ISwcThreadTensionHandler {
public:
    virtual ~ISwcThreadTensionHandler() = default;
    virtual void applyTension(double& tension, double& factor) = 0;
    virtual void publishTension(double&, double&) {}
    virtual bool isApplicable() = 0;
    virtual void publishShift() {}
};

class CSwcThreadTensionHiddenStrategy : public ISwcThreadTensionHandler {
public:
    explicit CSwcThreadTensionHiddenStrategy(ISwcThreadTensionContext& context) : context_(context) {}
    void applyTension(double& tension, double& factor) override;
    bool isApplicable() override { return true; }

private:
    ISwcThreadTensionContext& context_;
};

class CSwcThreadTensionTransparentStrategy : public ISwcThreadTensionHandler {
public:
    explicit CSwcThreadTensionTransparentStrategy(ISwcThreadTensionContext& context) : context_(context) {}
    void applyTension(double& tension, double& factor) override;
    void publishTension(double& tension, double& factor) override;
    bool isApplicable() override { return true; }
    void publishShift() override;

private:
    ISwcThreadTensionContext& context_;
};

class CSwcThreadTension {
public:
    explicit CSwcThreadTension(ISwcThreadTensionContext& context);
    ~CSwcThreadTension();

    // The tables of the table-driven strategies; true when all loaded.
    bool loadTables();
    // The configured default shifter with its emphasis (also at the start of the behaviour).
    void selectDefaultShifter();
    void onThreadTensionParameterChanged(const ParameterPtr& parameter);
    void onThreadTensionStrategyParameterChanged(const ParameterPtr& parameter);
    void forwardParameterChange(const ParameterPtr& parameter);
    void updateThreadTensionStrategy();
    void updateThreadTension();
    bool isStepStitchRatioReached();

    ISwcThreadTensionShifter* getShifter() const { return myThreadTensionShifter; }
    ISwcTTShifterStrategyDirectionalSewing* getDirectionalStrategy() const { return myDirectionalStrategy; }
    ISwcThreadTensionHandler* getHandler() const { return myThreadTensionHandler; }
    bool isTransparent() const { return myThreadTensionHandler == &transparent_; }
    CSwcTTShifterStrategyRegularPracticalStitchPattern& getRegularPractical() { return regularPractical_; }
    CSwcTTShifterStrategyDependingOnOffsetX& getOffsetX() { return offsetX_; }
    CSwcTTShifterStrategyDependingOnDirectionAndScalings& getDirectionAndScalings() { return directionAndScalings_; }

private:
    ISwcThreadTensionContext& context_;
    CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled empiricalStroke_;
    CSwcTTShifterEmpiricalStrategyScaleXControlled empiricalScaleX_;
    CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled empiricalConsumption_;
    CSwcTTSNeedlePositionControlled needlePosition_;
    CSwcTTSKorvsStrategyNeedleStrokeControlled korvs_;
    CSwcTTSSignedNeedleStrokeControlled signed_;
    CSwcTTSUnsignedNeedleStrokeControlled unsigned_;
    CSwcTTShifterStrategyDecorativeStitchPattern decorative_;
    CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern practical_;
    CSwcTTShifterStrategyScaleYOnlyStepStitchPattern stepStitch_;
    CSwcTTShifterStrategyRegularPracticalStitchPattern regularPractical_;
    CSwcTTShifterStrategyDependingOnDirectionOnly directionOnly_;
    CSwcTTShifterStrategyDependingOnDirectionAndScalings directionAndScalings_;
    CSwcTTShifterStrategyDependingOnOffsetX offsetX_;
    CSwcThreadTensionHiddenStrategy hidden_;
    CSwcThreadTensionTransparentStrategy transparent_;
    ISwcThreadTensionShifter* myThreadTensionShifter = nullptr;
    ISwcTTShifterStrategyDirectionalSewing* myDirectionalStrategy = nullptr;
    ISwcThreadTensionShifter* myOffsetXStrategy = nullptr;
    ISwcThreadTensionHandler* myThreadTensionHandler = nullptr;
};

}  // namespace SWC
