/*
 * Computes thread-tension offsets from needle moves, thread consumption or stitch scales and hands
 * them to the shared ISwcThreadTensionContext. The needle and consumption shifters turn a
 * notification into a number, by formula or by a configured value per millimetre, and pass it to
 * setAxisOffset(). The stitch-pattern strategies scale a control input into a table key, look it
 * up through tableValue() and store the result as the DEFAULT value of the thread-tension
 * parameter. Configuration is read again on each lookup, so nothing is cached between calls.
 */
#include "swc/iswcthreadtensionstrategy.h"

#include <cmath>
#include <string>

#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "swc/swcparameters.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// Streams only if the trace hands out a typed writer; otherwise the call has no effect.
void traceOffset(const char* where, double key, double value) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get()) *w << where << " Key: " << key << " Offset: " << value;
}

// Anchors and value names are parallel arrays: entry i of one belongs to entry i of the other, and
// the count in the Table must equal the length of both. Anchors must ascend, because tableValue()
// takes the first interval whose upper end lies above the key. Here the spacing is uneven, from
// 0.2 to 1.0.
const double kStepAnchors[] = {0, 0.3, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
const char* const kStepValues[] = {
    "StepStitchTTShifterOffsetSL0_0", "StepStitchTTShifterOffsetSL0_3", "StepStitchTTShifterOffsetSL0_5",
    "StepStitchTTShifterOffsetSL1_0", "StepStitchTTShifterOffsetSL1_5", "StepStitchTTShifterOffsetSL2_0",
    "StepStitchTTShifterOffsetSL2_5", "StepStitchTTShifterOffsetSL3_0", "StepStitchTTShifterOffsetSL4_0",
    "StepStitchTTShifterOffsetSL5_0", "StepStitchTTShifterOffsetSL6_0"};
// Shared by the practical and the decorative table, so a change here moves the keys of both.
const double kUnitAnchors[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
const char* const kPracticalValues[] = {"PracticalStitchTTShifterOffsetSB0", "PracticalStitchTTShifterOffsetSB1",
                                        "PracticalStitchTTShifterOffsetSB2", "PracticalStitchTTShifterOffsetSB3",
                                        "PracticalStitchTTShifterOffsetSB4", "PracticalStitchTTShifterOffsetSB5",
                                        "PracticalStitchTTShifterOffsetSB6", "PracticalStitchTTShifterOffsetSB7",
                                        "PracticalStitchTTShifterOffsetSB8", "PracticalStitchTTShifterOffsetSB9"};
const char* const kDecorativeValues[] = {"DecorativeStitchTTShifterOffsetSB0", "DecorativeStitchTTShifterOffsetSB1",
                                         "DecorativeStitchTTShifterOffsetSB2", "DecorativeStitchTTShifterOffsetSB3",
                                         "DecorativeStitchTTShifterOffsetSB4", "DecorativeStitchTTShifterOffsetSB5",
                                         "DecorativeStitchTTShifterOffsetSB6", "DecorativeStitchTTShifterOffsetSB7",
                                         "DecorativeStitchTTShifterOffsetSB8", "DecorativeStitchTTShifterOffsetSB9"};

// Each table also names a configuration switch that chooses between interpolating and stepping.
// The Table holds bare pointers, so the arrays behind it must live as long as any strategy using
// it; these are static.
const CSwcTTShifterStitchPattern::Table kStepTable{kStepAnchors, kStepValues, 11,
                                                   "StepStitchTTShifterOffsetInterpolated"};
const CSwcTTShifterStitchPattern::Table kPracticalTable{kUnitAnchors, kPracticalValues, 10,
                                                        "PracticalStitchTTShifterOffsetInterpolated"};
const CSwcTTShifterStitchPattern::Table kDecorativeTable{kUnitAnchors, kDecorativeValues, 10,
                                                         "DecorativeStitchTTShifterOffsetInterpolated"};

// Finds the interval that holds the key and derives the value from the configured values at its
// two ends. With kPracticalTable and key 2.5 the loop stops at i = 2: stepped, the result is the
// SB3 value; interpolated, it is halfway between SB2 and SB3. The result is true in every case.
bool tableValue(ISwcThreadTensionContext& context, const CSwcTTShifterStitchPattern::Table& table, double& key,
                double& value) {
    const bool interpolated = context.getConfigSwitch(table.interpolated);
    // The last valid index, which keeps anchors[i + 1] inside the array.
    const int32_t n = table.count - 1;
    for (int32_t i = 0; i < n; ++i) {
        if (key < table.anchors[i + 1]) {
            ISwcThreadTensionShifter::interpolateValue(table.anchors[i], key, table.anchors[i + 1],
                                                       context.getConfigValue(table.values[i]), value,
                                                       context.getConfigValue(table.values[i + 1]), interpolated);
            traceOffset("getCorrespondingThreadTensionValue", key, value);
            return true;
        }
    }
    // At or above the last anchor the last value holds; nothing is extrapolated. A practical key
    // of 12 gives the SB9 value.
    value = context.getConfigValue(table.values[n]);
    traceOffset("getCorrespondingThreadTensionValue", key, value);
    return true;
}

}  // namespace

// The id is compared as well as the value, so an input that is not the X scale counts as absent
// and gives 0.
double ISwcThreadTensionStrategy::stitchWidth() {
    const ParameterPtr scale = myContext.getControlInput(kScaleX);
    return hasValue(scale) && scale->getId() == kScaleX ? valueOf(scale) * myContext.getNeedleStrokeWidth() : 0.0;
}

double ISwcThreadTensionStrategy::stitchLength() {
    const ParameterPtr scale = myContext.getControlInput(kScaleY);
    return hasValue(scale) && scale->getId() == kScaleY ? valueOf(scale) * myContext.getFeedReach() : 0.0;
}

// Rounds the key to whole millimetres, halves upward, and reads the configuration value of that
// name. Key 2.5 fails the test for k = 2 and passes 2.5 < 3.5, so it reads the entry ending in
// Mm3. From 8.5 upward the preset Mm9 name stays. The entry for 0 has a differently built name,
// which is why it stands outside the loop.
void ISwcThreadTensionShifter::getCorrespondigEmpiricalThreadTensionShiftValue(double& key, double& value) {
    std::string name = "EmpTTShifterOffsetFNBStrokeMm9";
    if (key < 0.5) {
        name = "EmpiricalTTShifterOffsetForNeedleBarStrokeMm0";
    } else {
        for (int k = 1; k <= 8; ++k) {
            if (key < k + 0.5) {
                name = "EmpTTShifterOffsetFNBStrokeMm" + std::to_string(k);
                break;
            }
        }
    }
    value = myContext.getConfigValue(name);
    traceOffset("getCorrespondigEmpiricalThreadTensionShiftValue", key, value);
}

// Note the argument order: the output value sits between lowValue and highValue. Without
// interpolation the upper anchor's value is taken, so a key inside an interval steps up rather
// than to the nearest anchor.
void ISwcThreadTensionShifter::interpolateValue(double lowKey, double key, double highKey, double lowValue,
                                                double& value, double highValue, bool interpolated) {
    if (!interpolated) {
        value = highValue;
    } else if (key > lowKey) {
        // Linear between the anchors: keys 1 and 2 with values 0.2 and 0.4 give 0.2 + 0.5 * 1 *
        // 0.2 = 0.3 for key 1.5. The anchors must differ, as their distance is the divisor.
        value = lowValue + (key - lowKey) * (1.0 / (highKey - lowKey)) * (highValue - lowValue);
    }
}

// Dividing by 9 turns a 9 mm move into 1, so the emphasis is the offset of a full move. With the
// initial emphasis of 0.1, a move from -4.5 to 4.5 gives 0.1, and so does the way back.
void CSwcTTSUnsignedNeedleStrokeControlled::notifyNewNeedlePosition(float oldMm, float newMm) {
    myContext.setAxisOffset(myEmphasis * static_cast<float>(std::fabs(double{oldMm} - newMm) / 9.0));
}

// Keeps the direction: with emphasis 0.1, a move from -4.5 to 4.5 gives -0.1 and the way back 0.1.
void CSwcTTSSignedNeedleStrokeControlled::notifyNewNeedlePosition(float oldMm, float newMm) {
    myContext.setAxisOffset(myEmphasis * static_cast<float>((double{oldMm} - newMm) / 9.0));
}

// Ignores the old position. Adding 4.5 shifts positions from -4.5 to 4.5 into 0 to 9, so the left
// end gives 0 and the right end the full emphasis.
void CSwcTTSNeedlePositionControlled::notifyNewNeedlePosition(float, float newMm) {
    myContext.setAxisOffset(myEmphasis * static_cast<float>((double{newMm} + 4.5) / 9.0));
}

// Fixed steps that do not use the emphasis. Upper bounds are inclusive: a stroke of 2.0 mm gives
// 0.05, 2.1 mm gives 0.075 and anything above 6 mm gives 0.1.
void CSwcTTSKorvsStrategyNeedleStrokeControlled::notifyNewNeedlePosition(float oldMm, float newMm) {
    const double d = std::fabs(double{oldMm} - newMm);
    const double offset = d <= 1.0 ? 0.0 : d <= 2.0 ? 0.5 / 10 : d <= 6.0 ? 0.75 / 10 : 1.0 / 10;
    myContext.setAxisOffset(static_cast<float>(offset));
}

// The configured offset is applied as it is, without the emphasis. The key is the length of the
// move, so both directions give the same offset.
void CSwcTTShifterEmpiricalStrategyNeedleStrokeControlled::notifyNewNeedlePosition(float oldMm, float newMm) {
    double key = std::fabs(double{oldMm} - newMm), offset = 0.0;
    getCorrespondigEmpiricalThreadTensionShiftValue(key, offset);
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get())
        *w << "OldPosition " << oldMm << " NewPosition " << newMm << " Offset " << offset;
    myContext.setAxisOffset(static_cast<float>(offset));
}

// Uses the same millimetre entries as the needle stroke, with the consumption as key; from 8.5 mm
// upward the offset stays the same.
void CSwcTTShifterEmpiricalStrategyThreadConsumptionControlled::notifyNewThreadConsumption(float consumptionMm) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get()) *w << "Theoretischer Fadenbezug = " << consumptionMm << "mm";
    double key = consumptionMm, offset = 0.0;
    getCorrespondigEmpiricalThreadTensionShiftValue(key, offset);
    myContext.setAxisOffset(static_cast<float>(offset));
}

// The scale itself is the key, not the stitch width made from it: a scale of 0.7 reads the entry
// for 1 mm.
void CSwcTTShifterEmpiricalStrategyScaleXControlled::notifyScaleChanged(ParameterPtr& parameter) {
    if (!hasValue(parameter) || parameter->getId() != kScaleX) return;
    double key = valueOf(parameter), offset = 0.0;
    getCorrespondigEmpiricalThreadTensionShiftValue(key, offset);
    myContext.setAxisOffset(static_cast<float>(offset));
}

CSwcTTShifterStitchPattern::CSwcTTShifterStitchPattern(ISwcThreadTensionContext& context, const Table& table,
                                                       int32_t scaleId, double multiplier)
    : ISwcThreadTensionShifter(context), table_(table), scaleId_(scaleId), multiplier_(multiplier) {}

// Virtual, so a derived pattern can replace the lookup while notifyScaleChanged() keeps the checks
// and the storing.
bool CSwcTTShifterStitchPattern::getCorrespondingThreadTensionValue(double& key, double& value) {
    return tableValue(myContext, table_, key, value);
}

// Recomputes the pattern's tension when the strategy's own scale changes. It returns false and
// changes nothing if there is no tension parameter, if its TEMP layer is set, or if the parameter
// has no value or another id.
bool CSwcTTShifterStitchPattern::notifyScaleChanged(const ParameterPtr& parameter) {
    const ParameterPtr current = myContext.getControlInput(kThreadTension);
    if (current.isNull()) return false;
    if (current->isLayerSet(PARI::CParameter::TEMP) || !hasValue(parameter) || parameter->getId() != scaleId_)
        return false;
    // The multiplier brings the scale into the unit of the anchors: 0.25 * 9 = 2.25 falls between
    // the practical anchors 2 and 3.
    double key = valueOf(parameter) * multiplier_, tension = 0.0;
    const bool result = getCorrespondingThreadTensionValue(key, tension);
    // The current parameter is held through a const pointer, so the new default goes into a clone,
    // which then replaces it on the default layer.
    PARI::CParameter* t = current->clone();
    t->setDefaultValue(new PARI::CVariant(static_cast<float>(tension)));
    myContext.setControlLinkValue(ParameterPtr(t), ISwcThreadTensionContext::kDefaultLayer, true);
    return result;
}

// Applies the present scale at once, so the tension fits the pattern before the first scale change
// arrives.
void CSwcTTShifterStitchPattern::startStrategy() { notifyScaleChanged(myContext.getControlInput(scaleId_)); }

// The factor 6 maps a scale of 1 to the last step anchor, 6.0. A scale of 0.2 gives about 1.2,
// between the anchors 1.0 and 1.5.
CSwcTTShifterStrategyScaleYOnlyStepStitchPattern::CSwcTTShifterStrategyScaleYOnlyStepStitchPattern(
    ISwcThreadTensionContext& context)
    : CSwcTTShifterStitchPattern(context, kStepTable, kScaleY, 6.0) {}

// The factor 9 maps a scale of 1 to the last unit anchor, 9.
CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern::CSwcTTShifterStrategyScaleXOnlyPracticalStitchPattern(
    ISwcThreadTensionContext& context)
    : CSwcTTShifterStitchPattern(context, kPracticalTable, kScaleX, 9.0) {}

CSwcTTShifterStrategyDecorativeStitchPattern::CSwcTTShifterStrategyDecorativeStitchPattern(
    ISwcThreadTensionContext& context)
    : CSwcTTShifterStitchPattern(context, kDecorativeTable, kScaleX, 9.0) {}

// Works without a strategy object and applies no multiplier, so the key must already be in anchor
// units, 0 to 9.
bool practicalStitchValue(ISwcThreadTensionContext& context, double& key, double& value) {
    return tableValue(context, kPracticalTable, key, value);
}

}  // namespace SWC
