/*
 * Turns stitch width, stitch length, needle offset and sewing direction into a tension value or a
 * factor by table lookup. Results leave by two routes: calculateThreadTension() hands them back to
 * its caller, while applyThreadTensionShift() and applyDirectionalFactor() write to the axis or to
 * the thread-tension parameter themselves. The two-key strategies share a base class with an
 * exchangeable active table; the directional ones own their correction tables. Tables have to be
 * loaded first, and the sector strategy also needs notifyDirectionChanged() before a calculation
 * to follow the current direction.
 */
#include "swc/cswcttstrategytables.h"

#include <cmath>

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdu/cvaluecorrection.h"
#include "swc/swcparameters.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

void traceLookup(const char* where, const char* first, double a, double b, const char* last, double v) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_MASTER);
    if (BTI::ITypedWriter* w = writer.get()) *w << where << first << a << "              ScaleY = " << b << last << v;
}

// Below this the previous table value counts as none: the user's deviation is carried unscaled.
constexpr double kNoTableValue = 1e-9;

}  // namespace

// The active table is set from the start, so a lookup before loading reaches the empty table and
// returns false instead of following a null pointer.
CSwcTTShifterTwoKeyStrategy::CSwcTTShifterTwoKeyStrategy(ISwcThreadTensionContext& context, const char* className)
    : ISwcThreadTensionShifter(context), myActiveTable(&myTwoDimensionTable), className_(className) {}

// Also makes the strategy's own table active again, so a table chosen with setActiveTable() has to
// be set after loading.
bool CSwcTTShifterTwoKeyStrategy::loadTables() {
    const bool loaded = myTwoDimensionTable.loadTable(className_);
    setActiveTable(&myTwoDimensionTable);
    return loaded;
}

// Lookups use the pointer without a test, hence the check. The table is not owned and must outlive
// its use here.
void CSwcTTShifterTwoKeyStrategy::setActiveTable(ISwcThreadTensionTable* table) {
    TQX_CHECK(table != nullptr);
    myActiveTable = table;
}

bool CSwcTTShifterTwoKeyStrategy::getCorrespondingThreadTensionValue(double& key1, double& key2, double& value) {
    return myActiveTable->getCorrespondingThreadTensionValue(key1, key2, value);
}

// The one-key form bypasses the active table and answers from the practical-stitch values of the
// context.
bool CSwcTTShifterTwoKeyStrategy::getCorrespondingThreadTensionValue(double& key, double& value) {
    return practicalStitchValue(myContext, key, value);
}

void CSwcTTShifterTwoKeyStrategy::reservedOperation() { TQX_FATAL(); }

CSwcTTShifterStrategyRegularPracticalStitchPattern::CSwcTTShifterStrategyRegularPracticalStitchPattern(
    ISwcThreadTensionContext& context)
    : CSwcTTShifterTwoKeyStrategy(context, "SWC_TTARegPractical") {}

// Reads the current scaling and hands back the rounded keys along with the value, so that the
// caller can remember exactly what was looked up. Rounding to steps of 0.05 keeps tiny scale
// changes from moving the tension: a width of 2.46 is looked up as 2.45.
bool CSwcTTShifterStrategyRegularPracticalStitchPattern::lookUp(double& width, double& length, double& v) {
    width = roundTo(stitchWidth(), 0.05);
    length = roundTo(stitchLength(), 0.05);
    v = 0.0;
    const bool ok = myActiveTable->getCorrespondingThreadTensionValue(width, length, v);
    // The table holds tenths: an entry of 45 means 4.5. A lookup that fails leaves v at 0.0.
    v /= 10.0;
    traceLookup("CSwcTTShifterStrategyRegularPracticalStitchPattern::notifyScaleChanged",
                "              ScaleX = ", width, length, " ThreadTensionOffset = ", v);
    return ok;
}

bool CSwcTTShifterStrategyRegularPracticalStitchPattern::calculateThreadTension(double& tension, double&) {
    double width = 0.0, length = 0.0, v = 0.0;
    const bool ok = lookUp(width, length, v);
    tension = v;
    return ok;
}

// Call this before the first shift of a new run. It records the present scaling as the previous
// one, for the later ratio, and arms the first-application flag. A scale input without a value
// leaves the remembered one as it was.
void CSwcTTShifterStrategyRegularPracticalStitchPattern::prepareScaleTracking() {
    const ParameterPtr x = myContext.getControlInput(kScaleX);
    if (hasValue(x)) setLastScaleX(valueOf(x));
    const ParameterPtr y = myContext.getControlInput(kScaleY);
    if (hasValue(y)) setLastScaleY(valueOf(y));
    myIsFirstApplication = true;
}

// The clone just triggers the shift, which ignores its argument and reads the inputs again.
// Without a scale input nothing is applied.
void CSwcTTShifterStrategyRegularPracticalStitchPattern::startStrategy() {
    const ParameterPtr scale = myContext.getControlInput(kScaleX);
    if (!scale.isNull()) applyThreadTensionShift(ParameterPtr(scale->clone()));
}

// Brings the table value to the machine in one of two ways. If the published show parameter is
// false, the thread-tension parameter stays untouched and the axis gets an offset; otherwise the
// new tension is written into the parameter's TEMP layer, carrying the user's deviation along.
bool CSwcTTShifterStrategyRegularPracticalStitchPattern::applyThreadTensionShift(const ParameterPtr&) {
    const ParameterPtr t = myContext.getControlInput(kThreadTension);
    if (t.isNull()) return false;
    double width = 0.0, length = 0.0, v = 0.0;
    const bool ok = lookUp(width, length, v);
    // The user's deviation, current value minus default: 4.8 against a default of 4.0 gives 0.8.
    // It counts as zero unless both layers are set.
    double delta = 0.0;
    if (t->isLayerSet(PARI::CParameter::TEMP) && t->isLayerSet(PARI::CParameter::DEFAULT))
        delta = t->getValue(PARI::CParameter::TEMP, false)->asDouble() - defaultOf(t);
    const ParameterPtr show = myContext.getPublished(kShowThreadTensionStrategy);
    if (hasValue(show) && !show->getValue(PARI::CParameter::TEMP, true)->asBool() &&
        t->isLayerSet(PARI::CParameter::DEFAULT)) {
        // The offset is relative to the stored base, the USER value if set and the default
        // otherwise: a table value of 4.5 over a base of 4.0 gives 0.5. This branch returns before
        // the remembered scaling is updated.
        const double base = t->isLayerSet(PARI::CParameter::USER)
                                ? t->getValue(PARI::CParameter::USER, false)->asDouble()
                                : defaultOf(t);
        myContext.setAxisOffset(static_cast<float>(v - base));
        return ok;
    }
    // From here on the parameter carries the whole tension, so an offset left from the other
    // branch would be added on top of it.
    myContext.setAxisOffset(0.0f);
    double oldValue = 0.0, newValue = 0.0;
    // The old value must be read before the remembered scaling is overwritten below. Both values
    // are raw tenths, which cancel in the ratio. With 40 before, 50 now and a deviation of 0.8, v
    // is 5.0 and the new tension is 5.0 + 0.8 * 50 / 40 = 6.0.
    myActiveTable->getCorrespondingThreadTensionValue(myLastScaleX, myLastScaleY, oldValue);
    myActiveTable->getCorrespondingThreadTensionValue(width, length, newValue);
    myLastScaleX = width;
    myLastScaleY = length;
    // A table without a value at the previous scaling cannot scale the deviation.
    const double newTemp = std::fabs(oldValue) < kNoTableValue ? v + delta : v + delta * newValue / oldValue;
    // The first run records the scaling but writes no tension, so a value already in the TEMP
    // layer survives the start of the strategy.
    if (!myIsFirstApplication) {
        // The input is const, so the change is made on a clone, which the ParameterPtr below takes
        // over.
        PARI::CParameter* temp = myContext.getControlInput(kThreadTension)->clone();
        temp->setTempValue(new PARI::CVariant(static_cast<float>(newTemp)));
        myContext.setControlLinkValue(ParameterPtr(temp), ISwcThreadTensionContext::kTempLayer, false);
    }
    myIsFirstApplication = false;
    return ok;
}

CSwcTTShifterStrategyDependingOnOffsetX::CSwcTTShifterStrategyDependingOnOffsetX(ISwcThreadTensionContext& context)
    : CSwcTTShifterTwoKeyStrategy(context, "SWC_TTAOffsetXFactor") {}

// Maps the offset to the table's first key: -1 gives 0, 0 gives 5 and 1 gives 10. Without a usable
// offset the key is 0. Tension is left alone; the result is a factor.
bool CSwcTTShifterStrategyDependingOnOffsetX::calculateThreadTension(double&, double& factor) {
    double x = 0.0;
    const ParameterPtr offset = myContext.getControlInput(kOffsetX);
    if (hasValue(offset) && offset->getId() == kOffsetX) {
        double o = valueOf(offset);
        const ParameterPtr machine = myContext.getControlInput(kMachineRangeX);
        const ParameterPtr restricted = myContext.getControlInput(kRestrictedRangeX);
        if (hasValue(machine) && hasValue(restricted)) {
            // A missing limit counts as 0.0 in the span.
            auto span = [](const ParameterPtr& p) {
                const PARI::CVariant* max = p->getMaxValue();
                const PARI::CVariant* min = p->getMinValue();
                return (max != nullptr ? max->asDouble() : 0.0) - (min != nullptr ? min->asDouble() : 0.0);
            };
            // Rescales the offset from the machine range to the restricted one. With spans of 9
            // and 6, an offset of 0.6 becomes 0.4 and the key (0.4 + 1) * 5 = 7.0. The lower bound
            // of 0.001 prevents a division by zero.
            double m = span(machine);
            const double r = span(restricted);
            if (m < 0.001) m = 0.001;
            o = o * r / m;
        }
        x = (o + 1.0) * 5.0;
    }
    double length = stitchLength(), f = 0.0;
    const bool ok = myActiveTable->getCorrespondingThreadTensionValue(x, length, f);
    traceLookup("CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged", "             OffsetX = ", x, length,
                " ThreadTensionOffset = ", f);
    factor = f;
    return ok;
}

void CSwcTTShifterStrategyDependingOnOffsetX::startStrategy() {
    const ParameterPtr offset = myContext.getControlInput(kOffsetX);
    if (!offset.isNull()) applyThreadTensionShift(ParameterPtr(offset->clone()));
}

// Uses the offset as it stands, without the range scaling of calculateThreadTension(), and writes
// the factor straight to the axis as emphasis. Its argument is ignored.
bool CSwcTTShifterStrategyDependingOnOffsetX::applyThreadTensionShift(const ParameterPtr&) {
    if (myContext.getControlInput(kThreadTension).isNull()) return false;
    const ParameterPtr offset = myContext.getControlInput(kOffsetX);
    double x = hasValue(offset) && offset->getId() == kOffsetX ? (valueOf(offset) + 1.0) * 5.0 : 0.0;
    double length = stitchLength(), f = 0.0;
    const bool ok = myActiveTable->getCorrespondingThreadTensionValue(x, length, f);
    traceLookup("CSwcTTShifterStrategyDependingOnOffsetX::notifyScaleChanged", "             OffsetX = ", x, length,
                " ThreadTensionOffset = ", f);
    myContext.setAxisEmphasis(static_cast<float>(f));
    return ok;
}

CSwcTTShifterStrategyDependingOnDirectionOnly::CSwcTTShifterStrategyDependingOnDirectionOnly(
    ISwcThreadTensionContext& context)
    : ISwcTTShifterStrategyDirectionalSewing(context) {}

CSwcTTShifterStrategyDependingOnDirectionOnly::~CSwcTTShifterStrategyDependingOnDirectionOnly() = default;

bool CSwcTTShifterStrategyDependingOnDirectionOnly::loadTables() {
    myCorrection = loadCorrection("SWC_TTADirectionFactor");
    return true;
}

void CSwcTTShifterStrategyDependingOnDirectionOnly::getCorrespondingThreadTensionValue(double& key, double& value) {
    if (myCorrection) value = myCorrection->correct(key);
}

// The pattern angle is required, the combination angle is added if it has a value. Each false
// return comes before factor is written, so the caller's factor survives.
bool CSwcTTShifterStrategyDependingOnDirectionOnly::calculateThreadTension(double&, double& factor) {
    const ParameterPtr pattern = myContext.getControlInput(kPatternAngle);
    if (!myCorrection || !hasValue(pattern)) return false;
    double a = valueOf(pattern);
    const ParameterPtr combination = myContext.getControlInput(kCombinationAngle);
    if (hasValue(combination)) a += valueOf(combination);
    // Must precede the loops: taking 360 from infinity leaves infinity, and they would not end.
    if (!std::isfinite(a)) return false;
    // Reduces the size of the angle but keeps its sign, so the table is asked for keys from -360
    // to 360: 400 becomes 40, -400 becomes -40 and -30 stays.
    if (a < 0.0) {
        while (a < -360.0) a += 360.0;
    } else {
        while (a > 360.0) a -= 360.0;
    }
    factor = myCorrection->correct(a);
    return true;
}

CSwcTTShifterStrategyDependingOnDirectionAndScalings::CSwcTTShifterStrategyDependingOnDirectionAndScalings(
    ISwcThreadTensionContext& context)
    : ISwcTTShifterStrategyDirectionalSewing(context) {}

CSwcTTShifterStrategyDependingOnDirectionAndScalings::~CSwcTTShifterStrategyDependingOnDirectionAndScalings() = default;

bool CSwcTTShifterStrategyDependingOnDirectionAndScalings::loadTables() {
    bool ok = true;
    for (int32_t n = 0; n < 8; ++n) {
        mySectors[static_cast<std::size_t>(n)] = std::make_unique<CSwcTTAAngleSectorBase>(n);
        // The sector writes its emphasis through this context and does nothing without it.
        mySectors[static_cast<std::size_t>(n)]->setContext(&myContext);
        ok = mySectors[static_cast<std::size_t>(n)]->loadTables() && ok;
    }
    // Replacing the sectors destroys the old ones, so both pointers must be set again here. Sector
    // 0 serves until a direction arrives.
    myCurrentSector = mySecondSector = mySectors[0].get();
    return ok;
}

// An angle that is not a number clears both pointers; the next calculation then skips both lookups
// and returns false with a factor of 0.0.
void CSwcTTShifterStrategyDependingOnDirectionAndScalings::selectAngleSectors(double angle) {
    int32_t current = 0, second = 0;
    if (!SWC::selectAngleSectors(angle, current, second, myBlend)) {
        myCurrentSector = mySecondSector = nullptr;
        return;
    }
    myCurrentSector = mySectors[static_cast<std::size_t>(current)].get();
    mySecondSector = mySectors[static_cast<std::size_t>(second)].get();
}

void CSwcTTShifterStrategyDependingOnDirectionAndScalings::notifyDirectionChanged(const ParameterPtr& parameter) {
    if (!hasValue(parameter)) return;  // no direction: the sectors stay
    selectAngleSectors(valueOf(parameter));
}

// Looks up the same width and length in both sectors and blends the results: 0.8 and 1.2 with a
// weight of 0.25 give 0.9. The sectors come from the last direction notified, not from an input
// read here.
bool CSwcTTShifterStrategyDependingOnDirectionAndScalings::calculateThreadTension(double&, double& factor) {
    const double width = stitchWidth(), length = stitchLength();
    double low = 0.0, high = 0.0;
    bool ok = false;
    if (myCurrentSector != nullptr && myCurrentSector->getCorrectionTable() != nullptr)
        ok = twoKeyLookup(*myCurrentSector->getCorrectionTable(), width, length, low);
    if (mySecondSector != nullptr && mySecondSector->getCorrectionTable() != nullptr)
        ok = twoKeyLookup(*mySecondSector->getCorrectionTable(), width, length, high);
    factor = low + (high - low) * myBlend;
    traceLookup("CSwcTTShifterStrategyDependingOnDirectionAndScalings", "              ScaleX = ", width, length,
                " ThreadTensionFactor = ", factor);
    return ok;
}

// Passes the factor on to the axis as emphasis; the tension variable just fills the signature.
// Without a thread-tension input the axis keeps its emphasis.
bool CSwcTTShifterStrategyDependingOnDirectionAndScalings::applyDirectionalFactor(const ParameterPtr&) {
    if (myContext.getControlInput(kThreadTension).isNull()) return false;
    double tension = 0.0, factor = 0.0;
    const bool ok = calculateThreadTension(tension, factor);
    myContext.setAxisEmphasis(static_cast<float>(factor));
    return ok;
}

}  // namespace SWC
