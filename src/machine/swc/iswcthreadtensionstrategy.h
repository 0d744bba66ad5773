#pragma once
// The thread-tension strategies of the sewing side: a strategy is told of the
// needle moves, the thread consumption and scale changes, and computes a
// tension and an emphasis factor for the thread-tension pipeline. A shifter
// adds an emphasis and the empirical offset table of the configuration.
#include <cstdint>

#include "mmu/crcptr.h"
#include "swc/iswcthreadtensioncontext.h"

namespace SWC {

using ParameterPtr = MMU::CRcPtrConst<PARI::CParameter>;

class ISwcThreadTensionStrategy {
public:
    explicit ISwcThreadTensionStrategy(ISwcThreadTensionContext& context) : myContext(context) {}
    virtual ~ISwcThreadTensionStrategy() = default;

    virtual void notifyNewNeedlePosition(float, float) {}
    virtual void notifyNewThreadConsumption(float) {}
    virtual bool calculateThreadTension(double&, double&) { return false; }
    virtual bool notifyScaleChanged(const ParameterPtr&) { return false; }
    virtual void startStrategy() {}
    virtual bool queryThreadTension(double&, double&, double&) { return false; }

protected:
    // Stitch width (SEW_SCALE_X x stroke width) and length (SEW_SCALE_Y x feed reach); 0 without.
    double stitchWidth();
    double stitchLength();

    ISwcThreadTensionContext& myContext;
};

class ISwcThreadTensionShifter : public ISwcThreadTensionStrategy {
public:
    using ISwcThreadTensionStrategy::ISwcThreadTensionStrategy;

    // The configuration's empirical offset for a stroke or consumption (mm).
    virtual void getCorrespondigEmpiricalThreadTensionShiftValue(double& key, double& value);
    virtual bool applyThreadTensionShift(const ParameterPtr&) { return false; }

    void setShifterEmphasis(float emphasis) { myEmphasis = emphasis; }
    float getShifterEmphasis() const { return myEmphasis; }
    static void interpolateValue(double lowKey, double key, double highKey, double lowValue, double& value,
                                 double highValue, bool interpolated);

protected:
    float myEmphasis = 0.1f;
};

// Offsets by the needle move of each stitch (mm; e the emphasis).
class CSwcTTSUnsignedNeedleStrokeControlled : public ISwcThreadTensionShifter {  // e |old - new| / 9
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewNeedlePosition(float oldMm, float newMm) override;
};
class CSwcTTSSignedNeedleStrokeControlled : public ISwcThreadTensionShifter {  // e (old - new) / 9
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewNeedlePosition(float oldMm, float newMm) override;
};
class CSwcTTSNeedlePositionControlled : public ISwcThreadTensionShifter {  // e (new + 4.5) / 9
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewNeedlePosition(float oldMm, float newMm) override;
};
class CSwcTTSKorvsStrategyNeedleStrokeControlled : public ISwcThreadTensionShifter {  // steps by the stroke
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewNeedlePosition(float oldMm, float newMm) override;
};
class CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewNeedlePosition(float oldMm, float newMm) override;
};
class CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    void notifyNewThreadConsumption(float consumptionMm) override;
};
class CSwcTTShifterEmpiricalStrategyScaleXControlled : public ISwcThreadTensionShifter {
public:
    using ISwcThreadTensionShifter::ISwcThreadTensionShifter;
    // Its own: SEW_SCALE_X as the key of the empirical offsets.
    virtual void notifyScaleChanged(ParameterPtr& parameter);
    using ISwcThreadTensionShifter::notifyScaleChanged;
};

// The stitch-pattern strategies: the pattern's thread tension (DEFAULT) from a
// configured table over a scale, unless the user set a TEMP value.
class CSwcTTShifterStitchPattern : public ISwcThreadTensionShifter {
public:
    struct Table {
        const double* anchors;
        const char* const* values;
        int32_t count;
        const char* interpolated;
    };
    CSwcTTShifterStitchPattern(ISwcThreadTensionContext& context, const Table& table, int32_t scaleId,
                               double multiplier);
    bool notifyScaleChanged(const ParameterPtr& parameter) override;
    void startStrategy() override;
    virtual bool getCorrespondingThreadTensionValue(double& key, double& value);

private:
    Table table_;
    int32_t scaleId_;
    double multiplier_;
};
class CSwcTTShifterStrategyScaleYOnlyStepStitchPattern : public CSwcTTShifterStitchPattern {
public:
    explicit CSwcTTShifterStrategyScaleYOnlyStepStitchPattern(ISwcThreadTensionContext& context);
};
class CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern : public CSwcTTShifterStitchPattern {
public:
    explicit CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern(ISwcThreadTensionContext& context);
};
class CSwcTTShifterStrategyDecorativeStitchPattern : public CSwcTTShifterStitchPattern {
public:
    explicit CSwcTTShifterStrategyDecorativeStitchPattern(ISwcThreadTensionContext& context);
};

// The practical-stitch table lookup the table-driven strategies share.
bool practicalStitchValue(ISwcThreadTensionContext& context, double& key, double& value);

}  // namespace SWC
