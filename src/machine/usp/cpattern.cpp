/*
 * Models a pattern, an element whose children are segments, and joins its stored properties to the
 * links through which values are read and changed at run time. setupAll calculates the extents
 * from the segments, adds default properties, creates inputs and outputs and builds the scalers;
 * teardownAll removes the links again. In between, link changes arrive through
 * notifyControlLinkChanged and are passed to properties, segments or counters, and results go out
 * through the processor's notifier. scaleX_ and scaleY_ tie the two kinds of scale together: the
 * pattern scale is the link's value times the factor.
 */
#include "usp/cpattern.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "usp/ccontrollink.h"
#include "usp/cproductoperation.h"
#include "usp/clinkingoperation.h"
#include "usp/cconstantoperation.h"
#include "usp/cconditionaloperation.h"
#include "usp/crepeatconditioncounteddescending.h"
#include "usp/ielementfactory.h"
#include "usp/ierrormanager.h"
#include "usp/iparameternotifier.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

using PARI::CParameter;
using PARI::CVariant;

// Created on first use and never destroyed, so a pattern deleted late during program exit still
// finds the pool its block came from.
MMU::CPagedPool& patternPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CPattern));
    return *pool;
}

// Also true when the value comes from a lower layer, which is why updatePatternScale asks
// isLayerSet(TEMP) separately. Callers pass the result of getProperty without a null test and rely
// on false for a missing parameter.
bool hasTemp(const AElement::CParameterPtr& parameter) {
    return PARI::parameterHasValue(parameter, CParameter::TEMP, true);
}

// Dereferences the parameter without a test, so call it only after hasTemp has returned true.
CVariant* tempOf(const AElement::CParameterPtr& parameter) { return parameter->getValue(CParameter::TEMP, true); }

bool boolOf(const AElement::CParameterPtr& parameter) { return hasTemp(parameter) && tempOf(parameter)->asBool(); }

// Turns a missing link into a null parameter, so callers can chain the lookup and test the result
// once with hasTemp or isNull.
AElement::CParameterPtr parameterOfLink(const AElement::COperandPtr& link) {
    return link.isNull() ? AElement::CParameterPtr() : link->getParameter();
}

AElement::CParameterPtr makeLong(int32_t id, int32_t value, int32_t min, int32_t max) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(min), new CVariant(max)));
}

}  // namespace

void* CPattern::operator new(std::size_t size) {
    // The pool's blocks hold exactly sizeof(CPattern) bytes; an object of a larger derived class
    // would run past its block.
    TQX_CHECK(size == sizeof(CPattern));
    return patternPool().allocate();
}

void CPattern::operator delete(void* block) { patternPool().free(block); }

CPattern::CPattern(float x, float y) : AAdvancedElement(x, y, "(pattern)") {}

CPattern::~CPattern() { repeatCountParameter_.release(); }

SERI::IInputStreamer& CPattern::read(SERI::IInputStreamer& streamer) {
    AAdvancedElement::read(streamer);
    addReferencesToChildren();
    // Comes after the properties have been read, since the stored SEW_PATTERN_TYPE decides which
    // offsets are missing.
    addMissingProperties();
    return streamer;
}

void CPattern::describeAttributes(SERI::ISerContext& context) {
    // The same description serves reading and writing, so the title goes through a local: reading
    // may replace the string, and setTitle then stores it. When writing, the title is set to what
    // it was.
    std::string title = getTitle();
    SERI::addAttribute(context, "Title", title);
    setTitle(title);
    describeProperty(context);
    children().describeAttributes(context);
}

// Makes sure the two offset properties that fit the pattern type exist. Type 44 needs the balance
// pair, other types and a missing type the plain pair. Stored offsets are kept; a new one starts
// at 0.
void CPattern::addMissingProperties() {
    CParameterPtr type = getProperty(SEW_PATTERN_TYPE);
    const bool balanced = hasTemp(type) && tempOf(type)->asLong() == 44;
    const int32_t ids[] = {balanced ? SEW_CHANGE_PATTERN_OFFSET_BALANCE_X : SEW_CHANGE_PATTERN_OFFSET_X,
                           balanced ? SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y : SEW_CHANGE_PATTERN_OFFSET_Y};
    for (int32_t id : ids)
        if (getProperty(id).isNull()) setProperty(makeLong(id, 0, -1000000, 1000000));
}

bool CPattern::calculate() {
    // A length of 0 or more counts as already calculated, which makes repeated calls cheap. A new
    // calculation therefore needs the length to be negative first.
    if (getCalculatedLength() >= 0.0F) return true;
    setCalculatedLength(0.0F);
    CUspRect rect;
    setExtentMin(0.0F);
    setExtentMax(0.0F);
    setMinFfx(0.0F);
    setMaxFfx(0.0F);
    setFfxSpan(0.0F);
    setMinY(0.0F);
    setMaxY(0.0F);
    setMaxStepY(0.0F);
    setSkippedActions(false);
    setBoundingRect(rect);
    // Set before the loop, which can only lower it: a property of 800 with segments limited to 600
    // and 900 ends at 600.
    if (CParameterPtr speed = getProperty(SEW_MAX_SPEED); hasTemp(speed)) setMaxSpeed(tempOf(speed)->asLong());
    CUspPoint running;
    float startX = 0.0F;
    float previousLastY = 0.0F;
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        if (segment == nullptr || !segment->calculate()) return false;
        setMaxSpeed(std::min(getMaxSpeed(), segment->getMaxSpeed()));
        if (i == 0) setPosition(segment->getPosition());
        // The gap in y between the end of one segment and the start of the next is a step too. An
        // end at 4.0 followed by a start at 1.5 gives 2.5; the first segment is measured from 0.
        const float jump = std::fabs(static_cast<float>(segment->getFirstAbsoluteY()) - previousLastY);
        if (jump > getMaxStepY()) setMaxStepY(jump);
        CUspRect moved = segment->getBoundingRect();
        // Segment rectangles are relative to the segment's own start, so they are shifted by the
        // summed displacement of the segments before. After displacements of (1, 4) and (2, 3) the
        // third rectangle moves by (3, 7).
        moved += running;
        rect.include(moved.getBottomLeft(), false);
        rect.include(moved.getTopRight(), false);
        setCalculatedLength(std::max(getCalculatedLength(), segment->getCalculatedLength()));
        setFfxSpan(std::max(getFfxSpan(), segment->getFfxSpan()));
        setMaxStepY(std::max(getMaxStepY(), segment->getMaxStepY()));
        // The first segment sets the ranges instead of being merged with the zeros from above,
        // which would turn an extent of 2 to 5 into 0 to 5.
        if (i == 0) {
            setExtentMin(segment->getExtentMin());
            setExtentMax(segment->getExtentMax());
            setMinFfx(segment->getMinFfx());
            setMaxFfx(segment->getMaxFfx());
            setMinY(segment->getMinY());
            setMaxY(segment->getMaxY());
        } else {
            setExtentMin(std::min(getExtentMin(), segment->getExtentMin()));
            setExtentMax(std::max(getExtentMax(), segment->getExtentMax()));
            setMinFfx(std::min(getMinFfx(), segment->getMinFfx()));
            setMaxFfx(std::max(getMaxFfx(), segment->getMaxFfx()));
            setMinY(std::min(getMinY(), segment->getMinY()));
            setMaxY(std::max(getMaxY(), segment->getMaxY()));
        }
        // Added only after this segment's rectangle was placed, because it is the offset for the
        // next one.
        const CUspPoint end = segment->getLocalPosition();
        running = {running.x + end.x, running.y + end.y};
        if (segment->hasSkippedActions()) setSkippedActions(true);
        startX = getPosition().x;
        previousLastY = static_cast<float>(segment->getLastAbsoluteY());
        setBoundingRect(rect);
    }
    // The running sum holds displacements alone, so the start x is added back: a start at 1.5 and
    // a sum of (2, 7) end at (3.5, 7). An empty pattern ends at (0, 0).
    setLocalPosition({running.x + startX, running.y});
    return true;
}

// Merges the segments' extrema into the caller's four values, so these must be preset. Nearest
// values move towards 0 and farthest values away from it: with presets -100 and 0, negative points
// at -3 and -1 end as nearest -1 and farthest -3.
void CPattern::findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) {
    // Declared outside the loop, so a segment continues from what the earlier ones found.
    double work[4] = {-100.0, 100.0, 0.0, 0.0};
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->findCoordinateExtremaX(work[0], work[1], work[2], work[3], patternNumber, segmentNumber);
        nearestNegative = std::max(nearestNegative, work[0]);
        nearestPositive = std::min(nearestPositive, work[1]);
        farthestNegative = std::min(farthestNegative, work[2]);
        farthestPositive = std::max(farthestPositive, work[3]);
    }
}

// Merges in the same way as the x variant. configureScaleY uses it to learn how far the pattern
// reaches in y.
void CPattern::findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                      double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) {
    double work[4] = {-100.0, 100.0, 0.0, 0.0};
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->findCoordinateExtremaY(work[0], work[1], work[2], work[3], patternNumber, segmentNumber);
        nearestNegative = std::max(nearestNegative, work[0]);
        nearestPositive = std::min(nearestPositive, work[1]);
        farthestNegative = std::min(farthestNegative, work[2]);
        farthestPositive = std::max(farthestPositive, work[3]);
    }
}

double CPattern::getAscender() {
    const CUspRect rect = getBoundingRect();
    // With a shifted baseline the ascender runs from the start position to the right edge,
    // otherwise over the whole width. For left -1, right 4 and start x 0 that is 4 against 5.
    if (boolOf(getProperty(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE))) return rect.getRight() - getPosition().x;
    return rect.getRight() - rect.getLeft();
}

double CPattern::getBaselinePosition() {
    trace(TCSI::TL_ERROR, "CPattern::getBaselinePosition()  do not use this....eliminate it!!");
    TQX_FATAL();
}

double CPattern::getDescender() {
    // An explicit baseline position wins over the geometry. Without it, a shifted baseline gives
    // the part left of the start position, which together with getAscender makes up the whole
    // width: 1 + 4 = 5 for left -1, right 4 and start x 0.
    if (CParameterPtr baseline = getProperty(SEW_BASELINE_POSITION); hasTemp(baseline))
        return tempOf(baseline)->asDouble();
    if (boolOf(getProperty(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE)))
        return getPosition().x - getBoundingRect().getLeft();
    return 0.0;
}

void CPattern::getDesignRange(double& left, double& right) {
    left = getBoundingRect().getLeft();
    right = getBoundingRect().getRight();
}

// Distinguishes a missing property, which gives 0, from a property that holds 0 or has no value,
// which reads as 9999. Other counts are returned unchanged.
int32_t CPattern::getRepeatCount() {
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    if (count.isNull()) return 0;
    const int32_t value = hasTemp(count) ? tempOf(count)->asLong() : 0;
    return value == 0 ? 9999 : value;
}

int32_t CPattern::getRepeatCountRemainder() {
    COperandPtr output = getStateOutput(SEW_PATTERN_REPEAT_REMAINDER);
    if (output.isNull()) return 0;
    CParameterPtr remainder = output->getParameter();
    const int32_t value = hasTemp(remainder) ? tempOf(remainder)->asLong() : 0;
    // A remainder of 0 can mean two things, so the repeat count decides: with a count of 0 the
    // result is 9999, as in getRepeatCount, and with a count of 3 it is 0, as nothing is left.
    if (value != 0) return value;
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    return hasTemp(count) && tempOf(count)->asLong() == 0 ? 9999 : 0;
}

int32_t CPattern::getRepeatCountSnapshot(double&) {
    // These two cases show the pattern once, whatever count is stored. Otherwise the count is
    // returned as it stands, without the 9999 that getRepeatCount puts in place of 0.
    if (hasLengthControlModeAndInitialWidth() || isCombinationMode()) return 1;
    CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT);
    return hasTemp(count) ? tempOf(count)->asLong() : 1;
}

bool CPattern::isMirroredVertical(bool cumulative) {
    return isMirroredVerticalBy(SEW_PATTERN_MIRROR_VERTICAL, cumulative);
}

bool CPattern::hasUserSettings() { return hasOwnOrChildUserSettings(); }

// Inverts the segments and negates the pattern's x offset, so that the shift follows the inverted
// shape: 0.4 becomes -0.4. A pattern without an offset value is done after its segments.
void CPattern::invertHorizontal() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->invertHorizontal();
    }
    CParameterPtr offset = getProperty(SEW_PATTERN_OFFSET_X);
    if (!hasTemp(offset)) return;
    const float negated = -tempOf(offset)->asFloat();
    offset->setTempFloat(negated);
    // The link is written too, so that property and link go on showing the same offset.
    if (CParameterPtr link = parameterOfLink(getControlInput(SEW_OFFSET_X)); !link.isNull())
        link->setTempFloat(negated);
}

// Copies id, properties, title and segments into a pattern made by the element factory, which must
// be set. Links, scalers and the repeat condition are not carried over, so the copy needs a setup
// of its own.
AElement* CPattern::makeDeepCopy() {
    IElementFactory* factory = getElementFactory();
    TQX_CHECK(factory != nullptr);
    AElement* copy = factory->createPattern();
    copy->setObjectId(objectId_);
    if (getPropertySet() != nullptr && getPropertyCount() > 0) copy->setPropertySet(*getPropertySet());
    copy->setTitle(getTitle());
    for (int32_t i = 0; i < getChildCount(); ++i)
        if (AElement* segment = getChild(i); segment != nullptr) copy->addChild(segment->makeDeepCopy());
    return copy;
}

// Reverses the order in which the pattern runs through its segments. The start points are
// collected in the current order, then a segment is mirrored with the start of its successor as
// its new start, since that is the point where it used to end. The arguments are ignored.
void CPattern::mirrorVertical(bool, bool, double, double) {
    const int32_t n = getChildCount();
    const bool alphabet = boolOf(getProperty(SEW_PATTERN_IS_ALPHABET_TYPE));
    if (alphabet)
        trace(TCSI::TL_WARNING, std::string(getTitle()) +
                                    ": alphabet pattern without SEW_FINALIZE_PATTERN mirrored here, "
                                    "otherwise the first penetration would be wrong");
    bool keepSign = true;
    // Still the state before this call. If the pattern is mirrored already, the walk goes from the
    // last child to the first: with 3 segments k = 0 is child 2.
    const bool back = mirroredVertical_;
    auto segmentAt = [&](int32_t k) { return getChild(back ? n - 1 - k : k); };
    // One entry per segment and one more: sized by the pattern, not by a fixed table.
    std::vector<float> startX(static_cast<std::size_t>(n) + 1, 0.0F);
    std::vector<float> startY(startX.size(), 0.0F);
    std::vector<float> startFfx(startX.size(), 0.0F);
    // The start points are gathered in a pass of their own, because mirroring a segment may change
    // the coordinates that its neighbour still needs.
    for (int32_t k = 0; k < n; ++k) {
        AElement* segment = segmentAt(k);
        AElement* first = segment != nullptr ? segment->getChild(0) : nullptr;
        // A segment without children keeps the start (0, 0) from the initialisation.
        if (first == nullptr) continue;
        startX[k] = static_cast<float>(first->getX());
        startY[k] = static_cast<float>(first->getY());
        startFfx[k] = static_cast<float>(first->getFFX());
    }
    if (n > 0) {
        // Slot n repeats slot 0: the last segment has no successor, so it takes the point where
        // the pattern would begin again. That is what the extra vector entry is for.
        startX[n] = startX[0];
        startY[n] = startY[0];
        startFfx[n] = startFfx[0];
    }
    CParameterPtr finalize = getProperty(SEW_FINALIZE_PATTERN);
    for (int32_t k = 0; k < n; ++k) {
        AElement* segment = segmentAt(k);
        if (segment == nullptr) continue;
        double newX = startX[k + 1] + startFfx[k + 1];
        const double newY = startY[k + 1];
        // Applies to a pattern of one segment whose finalize property holds false and which is no
        // alphabet pattern. There the new x comes from the segment's own last child instead of the
        // wrapped start point, and keepSign is switched off.
        if (!finalize.isNull() && !alphabet && hasTemp(finalize) && !tempOf(finalize)->asBool() && k + 1 == n &&
            n == 1) {
            if (AElement* last = segment->getChild(segment->getChildCount() - 1); last != nullptr) {
                newX = last->getX();
                keepSign = false;
            }
        }
        // Set for the first segment of the walk when an existing mirroring is undone, and not at
        // all for a pattern of one segment.
        const bool first = back && k == 0 && n > 1;
        segment->mirrorVertical(keepSign, first, newX, newY);
    }
    // Toggled last, as the walk above depends on the old state. alignMirror compares this flag
    // with the wanted setting.
    mirroredVertical_ = !mirroredVertical_;
}

void CPattern::resetCounters() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->resetCounters();
    }
}

void CPattern::resetTemporaryValues() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->resetTemporaryValues();
        // The repeat condition is an object of its own, so its flag is cleared separately;
        // segments without a condition are passed over.
        if (MMU::CRcPtr<IRepeatCondition> condition = segment->getMyRepeatCondition(); !condition.isNull())
            condition->setFlag(false);
    }
}

bool CPattern::checkStructure() {
    // At least one segment is needed. setupAll asks this first, so an empty pattern is reported
    // with its title and goes no further.
    if (getChildCount() > 0) return true;
    if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(10, getTitle());
    return false;
}

// More than a query: once the pattern is processed, it also writes the current scale and offset
// back into the links, unless keepsLinkValues_ protects them.
bool CPattern::checkProcessed() {
    if (!isProcessed()) {
        if (IErrorManager* errors = getErrorManager(); errors != nullptr) errors->handleError(34, "Pattern");
        return false;
    }
    return keepsLinkValues_ || (sendScaleToLinks() && sendOffsetToLink());
}

void CPattern::updateRepeatRemainder() {
    IParameterNotifier* notifier = getProcessorCallback();
    // Announced only if the output exists, which depends on setupRepeat having found a repeat
    // count.
    if (notifier != nullptr && !getStateOutput(SEW_PATTERN_REPEAT_REMAINDER).isNull())
        notifier->notifyValueChanged(SEW_PATTERN_REPEAT_REMAINDER);
}

// The order matters. calculate supplies the bounding rectangle that the geometry step measures,
// and createDefaultProperties adds the properties that this step links and scales. The chain stops
// at the first step that fails, so later steps have then not run.
bool CPattern::setupAll() {
    if (!checkStructure() || !calculate()) return false;
    createDefaultProperties();
    const bool done = setupInformation() && setupSecuringStitches() && setupElongation() && setupMeasurement() &&
                      setupCounter() && setupManual() && setupGeometry() && setupRepeat() && setupSkipStitches() &&
                      setupFadeAndBreak() && setupSpeedLimit() && setupBalance() && setupThreadTension() &&
                      setupAccessories() && setupTemporaryReverse() && setupPermanentReverse() &&
                      setupSnapshotSegmentLength() && setupTapering() && setupPresserFootPressure() &&
                      setupUpperBalance();
    if (!done) return false;
    // Brings the segments in line with the mirror setting before the scope sets are built.
    alignMirror();
    return setupScopeSets();
}

bool CPattern::teardownAll() {
    // Collected in an array so that every step runs even if an earlier one fails; joined by && the
    // remaining links would stay behind. A braced list is evaluated from left to right, so the
    // order is fixed.
    const bool results[] = {teardownInformation(),
                            teardownSecuringStitches(),
                            teardownElongation(),
                            teardownGeometry(),
                            teardownCounter(),
                            teardownMeasurement(),
                            teardownRepeat(),
                            teardownFadeAndBreak(),
                            teardownSpeedLimit(),
                            teardownBalance(),
                            teardownThreadTension(),
                            teardownAccessories(),
                            teardownTemporaryReverse(),
                            teardownPermanentReverse(),
                            teardownSnapshotSegmentLength(),
                            teardownTapering(),
                            teardownUpperBalance(),
                            teardownManual(),
                            teardownPresserFootPressure(),
                            teardownScopeSets()};
    return std::count(std::begin(results), std::end(results), false) == 0;
}

// Receives changes of the links this pattern observes, that is, those made with observed set to
// true and those where it registered itself. Ids without a case are ignored.
void CPattern::notifyControlLinkChanged(int32_t parameterId) {
    switch (parameterId) {
        case SEW_PATTERN_REPEAT_COUNT:
            updateWithRepeatCount();
            break;
        case SEW_PATTERN_MIRROR_HORIZONTAL:
            // Inverts only if the TEMP layer itself is set; a value that comes from a lower layer
            // is not enough.
            if (CParameterPtr mirror = getProperty(SEW_PATTERN_MIRROR_HORIZONTAL);
                !mirror.isNull() && mirror->isLayerSet(CParameter::TEMP))
                invertHorizontal();
            break;
        case SEW_PATTERN_MIRROR_VERTICAL:
            // Compares with the present state, unlike the horizontal case, so a repeated
            // notification with the same setting mirrors nothing.
            alignMirror();
            break;
        case SEW_LENGTH_CONTROL_MODE:
            updateWithLengthControlMode();
            break;
        case SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES:
            updateCounterSequences();
            break;
        case SEW_OFFSET_X:
            updateOffsetX();
            break;
        case SEW_SCALE_X:
        case SEW_SCALE_Y:
            updatePatternScale(parameterId == SEW_SCALE_X);
            break;
        case SEW_RANGE_SEWABLE:
            // The sewable range bears on the x scale alone; y need not be configured again.
            configureScaleX();
            break;
        case SEW_PATTERN_TAPERING_CENTER_LINE_POSITION:
            passTaperingCenterLine();
            break;
        case SEW_PATTERN_TAPERING_ANGLE:
            passTaperingAngle();
            break;
        case SEW_PATTERN_TAPERING_LENGTH:
            updateWithTaperingLength();
            break;
        default:
            break;
    }
}

// The link works on the parameter object itself, so a value set through it is also the property's
// value when a property was passed in. With observed set, changes come back through
// notifyControlLinkChanged.
void CPattern::linkInputTo(int32_t parameterId, const CParameterPtr& parameter, bool observed) {
    COperandPtr link(new CControlLink(parameter));
    if (observed) link->addControlLinkObserver(this);
    addControlInput(parameterId, link);
}

void CPattern::linkOutputTo(int32_t parameterId, const CParameterPtr& parameter) {
    addStateOutput(parameterId, COperandPtr(new CControlLink(parameter)));
}

void CPattern::linkInput(int32_t parameterId, bool observed) {
    // A missing property simply creates no link and is not reported, which lets the setup steps
    // name optional properties freely.
    if (CParameterPtr parameter = getProperty(parameterId); !parameter.isNull())
        linkInputTo(parameterId, parameter, observed);
}

void CPattern::linkOutput(int32_t parameterId) {
    if (CParameterPtr parameter = getProperty(parameterId); !parameter.isNull()) linkOutputTo(parameterId, parameter);
}

// One segment with references is enough. Together with combination mode this decides whether the
// pattern gets scale links at all; a null child met before such a segment ends the search with
// false.
bool CPattern::hasHorizontalReference() {
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        if (segment == nullptr) return false;
        if (segment->hasReferences()) return true;
    }
    return false;
}

int32_t CPattern::getNumberOfCounterSegments() {
    int32_t count = 0;
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        // A segment needs the change property and at least one counter amount. One with both a
        // stitch and a millimetre amount is still counted once.
        if (segment != nullptr && segment->hasProperty(SEW_SEGMENT_CHANGE) &&
            (segment->hasProperty(SEW_STITCH_COUNTER_AMOUNT) || segment->hasProperty(SEW_MM_COUNTER_AMOUNT)))
            ++count;
    }
    return count;
}

bool CPattern::setupCounter() {
    // If both properties exist, the stitch counter is the one that gets linked.
    int32_t active = hasProperty(SEW_STITCH_COUNTER_IS_ACTIVE) ? SEW_STITCH_COUNTER_IS_ACTIVE
                     : hasProperty(SEW_MM_COUNTER_IS_ACTIVE)   ? SEW_MM_COUNTER_IS_ACTIVE
                                                               : 0;
    if (active == 0) return true;
    linkInput(active, false);
    const int32_t segments = getNumberOfCounterSegments();
    // Starts at its maximum: three counter segments give the value 3 in the range 0 to 3.
    // updateCounterSequences takes 0 as finished.
    linkInputTo(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES,
                makeLong(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES, segments, 0, segments), true);
    return true;
}

bool CPattern::teardownCounter() {
    // Removes both kinds of counter link, as setupCounter keeps no record of which one it made.
    for (int32_t id :
         {SEW_STITCH_COUNTER_IS_ACTIVE, SEW_MM_COUNTER_IS_ACTIVE, SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES})
        removeControlInput(id);
    return true;
}

bool CPattern::setupSkipStitches() {
    // The matching removal is in teardownGeometry.
    linkInput(SEW_SKIP_STITCHES_COUNT, false);
    return true;
}

namespace {

// Shared by setup and teardown, so an id added here is both linked and removed.
constexpr int32_t informationOutputs[] = {SEW_PATTERN_IS_ALPHABET_TYPE,
                                          SEW_PATTERN_FAMILY,
                                          SEW_PATTERN_FAMILY_INDEX,
                                          SEW_PATTERN_SHOW_PENETRATION_POINT,
                                          SEW_PATTERN_TYPE,
                                          SEW_FINALIZE_PATTERN,
                                          SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE,
                                          SEW_PATTERN_HAS_SIDEWAY_MOTION,
                                          SEW_PATTERN_TIE_UP_STRATEGY};

constexpr int32_t accessoryOutputs[] = {TQX_PRESSER_FOOT_ALTERNATIVES, TQX_PRESSER_FOOT_ACCESSORIES,
                                        TQX_NEEDLE_RECOMMENDATION,     TQX_NEEDLE_ALTERNATIVES,
                                        TQX_NEEDLE_ACCESSORIES,        TQX_STITCH_PLATE_RECOMMENDATION,
                                        TQX_STITCH_PLATE_ALTERNATIVES, TQX_STITCH_PLATE_ACCESSORIES};

constexpr int32_t measurementInputs[] = {SEW_LMS_IS_ACTIVE, SEW_PATTERN_DARNING_LENGTH,
                                         SEW_PATTERN_CUTTING_SPACE_LENGTH, SEW_PATTERN_CUTTING_SPACE_SYMETRY_IS_RIGHT,
                                         SEW_PATTERN_CUTTING_SPACE_WIDTH};

struct TaperingDefault {
    int32_t id;
    float value, min, max;
};

constexpr TaperingDefault taperingDefaults[] = {{SEW_PATTERN_TAPERING_CENTER_LINE_POSITION, 0.0F, -1.0F, 1.0F},
                                                {SEW_PATTERN_TAPERING_ANGLE, 45.0F, 1.0F, 89.0F},
                                                {SEW_PATTERN_TAPERING_LENGTH, 40.0F, 0.0F, 10000.0F}};

AElement::CParameterPtr makeBool(int32_t id, bool value) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(false), new CVariant(true)));
}

}  // namespace

bool CPattern::setupInformation() {
    if (hasProperty(SEW_PATTERN_NUMBER)) {
        linkOutput(SEW_PATTERN_NUMBER);
    } else {
        // Outside a combination the pattern number has no value.
        AElement* owner = getOwner();
        CParameterPtr combinationNumber = owner != nullptr ? owner->getProperty(SEW_COMBINATION_NUMBER) : nullptr;
        CParameterPtr number;
        // Also false without an owner, because combinationNumber is null then.
        if (hasTemp(combinationNumber)) {
            number = new CParameter(SEW_PATTERN_NUMBER, new CVariant(tempOf(combinationNumber)->asLong()));
        } else {
            number = new CParameter(SEW_PATTERN_NUMBER);
            if (owner != nullptr) owner->setProperty(number);
        }
        // Kept as a property as well, so the next setup takes the short branch at the top.
        // takeOverTemporaryValues removes it again when values become defaults.
        setProperty(number);
        linkOutputTo(SEW_PATTERN_NUMBER, number);
    }
    for (int32_t id : informationOutputs) linkOutput(id);
    return true;
}

bool CPattern::teardownInformation() {
    removeStateOutput(SEW_PATTERN_NUMBER);
    for (int32_t id : informationOutputs) removeStateOutput(id);
    // This input does not come from setupInformation; publishUserSettingsDefault creates it.
    removeControlInput(SEW_FUNCTION_CHAIN_IS_ACTIVE);
    return true;
}

bool CPattern::setupAccessories() {
    linkOutput(SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE);
    linkInput(TQX_PRESSER_FOOT_RECOMMENDATION, false);
    for (int32_t id : accessoryOutputs) linkOutput(id);
    return true;
}

bool CPattern::teardownAccessories() {
    removeStateOutput(SEW_PATTERN_NEEDS_FEED_DOG_INACTIVE);
    removeControlInput(TQX_PRESSER_FOOT_RECOMMENDATION);
    for (int32_t id : accessoryOutputs) removeStateOutput(id);
    return true;
}

bool CPattern::setupManual() {
    linkInput(SEW_MANUAL_IS_ACTIVE, false);
    return true;
}

bool CPattern::teardownManual() {
    removeControlInput(SEW_MANUAL_IS_ACTIVE);
    return true;
}

bool CPattern::setupMeasurement() {
    for (int32_t id : measurementInputs) linkInput(id, false);
    // The pattern does not create this link, so it has to register as observer itself to hear of
    // mode changes.
    if (COperandPtr mode = findControlInput(SEW_LENGTH_CONTROL_MODE); !mode.isNull())
        mode->addControlLinkObserver(this);
    linkOutputTo(SEW_RECORDING_OF_PATTERN_IS_FINISHED, makeBool(SEW_RECORDING_OF_PATTERN_IS_FINISHED, false));
    // Run once by hand for the mode already in force, since observers hear of later changes only.
    // It needs the output from the line above and does nothing without it.
    updateWithLengthControlMode();
    return true;
}

bool CPattern::teardownMeasurement() {
    for (int32_t id : measurementInputs) removeControlInput(id);
    removeStateOutput(SEW_RECORDING_OF_PATTERN_IS_FINISHED);
    return true;
}

bool CPattern::setupSecuringStitches() {
    CParameterPtr securing = getProperty(SEW_INSERT_SECURING_STITCHES);
    // This input has to exist even if the pattern stores no such property, so a false value is
    // made for it. The DQP input below is linked only if its property exists.
    if (securing.isNull()) securing = makeBool(SEW_INSERT_SECURING_STITCHES, false);
    linkInputTo(SEW_INSERT_SECURING_STITCHES, securing, false);
    linkInput(DQP_INSERT_SECURING_STITCHES, false);
    return true;
}

bool CPattern::teardownSecuringStitches() {
    removeControlInput(SEW_INSERT_SECURING_STITCHES);
    removeControlInput(DQP_INSERT_SECURING_STITCHES);
    return true;
}

bool CPattern::setupSpeedLimit() {
    CParameterPtr speed = findProperty(SEW_MAX_SPEED);
    // Without a speed property the input starts at the largest 32-bit integer, in effect no limit.
    if (speed.isNull()) speed = makeLong(SEW_MAX_SPEED, 2147483647, 50, 2147483647);
    linkInputTo(SEW_MAX_SPEED, speed, false);
    return true;
}

// Does nothing for a pattern without the tapering flag. A missing tapering property leads to a
// warning and not to failure, so the links for the others are still made.
bool CPattern::setupTapering() {
    if (!hasProperty(SEW_TAPERING_IS_ACTIVE)) return true;
    linkInput(SEW_TAPERING_IS_ACTIVE, false);
    for (const TaperingDefault& entry : taperingDefaults) {
        if (hasProperty(entry.id))
            linkInput(entry.id, true);
        else
            reportWarning(2, entry.id);
    }
    return true;
}

bool CPattern::teardownTapering() {
    removeControlInput(SEW_TAPERING_IS_ACTIVE);
    for (const TaperingDefault& entry : taperingDefaults) removeControlInput(entry.id);
    return true;
}

AElement::CParameterPtr CPattern::createOverallSize(bool length) {
    const CUspRect rect = getBoundingRect();
    // Rounds the unscaled size to hundredths before the factor is applied: a height of 12.346
    // becomes 12.35, and with a factor of 2 the result is 24.7.
    const double size = std::round((length ? rect.getHeight() : rect.getWidth()) * 100.0) / 100.0;
    double factor = 1.0;
    if (isCombinationMode()) {
        if (CParameterPtr scale = getProperty(length ? SEW_PATTERN_SCALE_Y : SEW_PATTERN_SCALE_X); hasTemp(scale))
            factor = tempOf(scale)->asDouble();
    } else {
        // Outside a combination the scale is held by the segments, and the first one with a value
        // for this axis speaks for the whole pattern. If none has one, the factor stays 1.
        for (int32_t i = 0; i < getChildCount(); ++i) {
            AElement* segment = getChild(i);
            if (segment == nullptr) continue;
            if (CParameterPtr scale = segment->getProperty(length ? SEW_SEGMENT_SCALE_Y : SEW_SEGMENT_SCALE_X);
                hasTemp(scale)) {
                factor = tempOf(scale)->asDouble();
                break;
            }
        }
    }
    const int32_t id = length ? SEW_PATTERN_OVERALL_LENGTH : SEW_PATTERN_OVERALL_WIDTH;
    return CParameterPtr(new CParameter(static_cast<uint16_t>(id), new CVariant(static_cast<float>(size * factor))));
}

bool CPattern::setupGeometry() {
    for (int32_t id : {SEW_PATTERN_ZOOM_X, SEW_PATTERN_ZOOM_Y})
        if (CParameterPtr zoom = getProperty(id); hasTemp(zoom)) linkOutputTo(id, zoom);
    if (CParameterPtr sibling = getProperty(SEW_PATTERN_SIBLING_INDEX); !sibling.isNull()) {
        if (!hasTemp(sibling)) {
            AElement* owner = getOwner();
            trace(TCSI::TL_WARNING, std::string(owner != nullptr ? owner->getTitle() : "unknown") + ":  Property  " +
                                        PARI::CParamInfo::getName(SEW_PATTERN_SIBLING_INDEX) +
                                        "  has no default value!!!");
            // Replaced by a parameter with a value, because the zoom choice below reads the index
            // without another test.
            sibling = makeLong(SEW_PATTERN_SIBLING_INDEX, 0, 0, 1);
        }
        linkInputTo(SEW_PATTERN_SIBLING_INDEX, sibling, false);
        const CVariant* max = sibling->getMaxValue();
        // The zoom input is made for patterns of one segment whose index can reach 1. Index 1
        // reduces the width to 0.67, index 0 leaves it at 1.0.
        if (max != nullptr && max->asLong() == 1 && getChildCount() == 1) {
            const float zoom = tempOf(sibling)->asLong() == 1 ? 0.67F : 1.0F;
            linkInputTo(
                SEW_ZOOM_X,
                CParameterPtr(new CParameter(SEW_ZOOM_X, new CVariant(zoom), new CVariant(0.1F), new CVariant(10.0F))),
                false);
        }
    }
    CParameterPtr showLength = getProperty(SEW_SHOW_LENGTH_TYPE);
    if (!hasTemp(showLength)) showLength = new CParameter(SEW_SHOW_LENGTH_TYPE, new CVariant(0));
    linkOutputTo(SEW_SHOW_LENGTH_TYPE, showLength);
    linkOutput(SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE);
    linkOutput(SEW_PATTERN_ASCII_VALUE);
    linkInput(SEW_PATTERN_ORIENTATION_ANGLE, false);
    linkInput(SEW_PATTERN_MIRROR_HORIZONTAL, true);
    linkInput(SEW_PATTERN_MIRROR_VERTICAL, true);
    for (const bool length : {true, false}) {
        const int32_t id = length ? SEW_PATTERN_OVERALL_LENGTH : SEW_PATTERN_OVERALL_WIDTH;
        CParameterPtr size = getProperty(id);
        // A stored size is linked as it is; otherwise one is worked out from the bounding
        // rectangle.
        linkInputTo(id, size.isNull() ? createOverallSize(length) : size, false);
    }
    // Such patterns get no scale inputs, and configureScaleX further down insists on one for
    // patterns that do.
    if (!isCombinationMode() && !hasHorizontalReference()) return true;
    // Order from here on: outputs come before checkScaleLimits, which narrows the linked
    // parameter. Inputs come before configureScale, which sets their ranges and computes scaleX_
    // and scaleY_. Only then can passScaleLayersToLinks convert the stored layers with these
    // factors.
    createGeometryOutputs();
    createGeometryInputs();
    if (!checkScaleLimits()) return false;
    if (COperandPtr sewable = findStateOutput(SEW_RANGE_SEWABLE); !sewable.isNull())
        sewable->addControlLinkObserver(this);
    if (!configureScale()) return false;
    passScaleLayersToLinks();
    createScalerY();
    passOffsetLayersToLink();
    createTranslatorX();
    createScalerX();
    return true;
}

// Also removes links that other steps made: the distortion inputs from createDefaultProperties and
// the skip count from setupSkipStitches.
bool CPattern::teardownGeometry() {
    for (int32_t id : {SEW_PATTERN_ZOOM_X, SEW_PATTERN_ZOOM_Y, SEW_SHOW_LENGTH_TYPE,
                       SEW_PATTERN_ALPHABET_WITH_SHIFTED_BASELINE, SEW_PATTERN_ASCII_VALUE, SEW_PATTERN_SCALE_X,
                       SEW_SCALE_X_RESTRICTION, SEW_PATTERN_SCALE_Y, SEW_SCALE_Y_RESTRICTION, SEW_PATTERN_OFFSET_X})
        removeStateOutput(id);
    for (int32_t id : {SEW_DISTORTION_X, SEW_DISTORTION_Y, SEW_SCALE_X, SEW_SCALE_Y, SEW_OFFSET_X,
                       SEW_SKIP_STITCHES_COUNT, SEW_PATTERN_ORIENTATION_ANGLE, SEW_PATTERN_MIRROR_HORIZONTAL,
                       SEW_PATTERN_MIRROR_VERTICAL, SEW_PATTERN_OVERALL_WIDTH, SEW_PATTERN_OVERALL_LENGTH,
                       SEW_COMBINATION_OVERALL_WIDTH, SEW_COMBINATION_OVERALL_LENGTH, SEW_CHANGE_PATTERN_OFFSET_X,
                       SEW_CHANGE_PATTERN_OFFSET_Y, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X,
                       SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y, SEW_PATTERN_SIBLING_INDEX, SEW_ZOOM_X})
        removeControlInput(id);
    releaseScaling();
    return true;
}

void CPattern::updateWithLengthControlMode() {
    COperandPtr finished = findStateOutput(SEW_RECORDING_OF_PATTERN_IS_FINISHED);
    CParameterPtr mode = parameterOfLink(findControlInput(SEW_LENGTH_CONTROL_MODE));
    IParameterNotifier* notifier = getProcessorCallback();
    if (finished.isNull() || mode.isNull() || notifier == nullptr) return;
    const int32_t value = hasTemp(mode) ? tempOf(mode)->asLong() : 0;
    // Mode 4 leaves the flag as it is. Modes 0, 2, 5 and 6 set it to false, and others, such as 1
    // or 3, set it to true. A mode without a value is read as 0 and so gives false.
    if (value == 4) return;
    const bool done = !(value == 0 || value == 2 || value == 5 || value == 6);
    notifier->changeParameter(makeBool(SEW_RECORDING_OF_PATTERN_IS_FINISHED, done), true, true, -1, -1, -1);
}

void CPattern::updateCounterSequences() {
    CParameterPtr sequences = parameterOfLink(getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES));
    CParameterPtr mode = parameterOfLink(findControlInput(SEW_LENGTH_CONTROL_MODE));
    IParameterNotifier* notifier = getProcessorCallback();
    if (sequences.isNull() || mode.isNull() || notifier == nullptr) return;
    const int32_t value = hasTemp(mode) ? tempOf(mode)->asLong() : 0;
    // The number of open sequences matters in modes 2 and 6 alone. With two counter segments, the
    // values 2 and 1 report unfinished and 0 reports finished.
    if ((value != 2 && value != 6) || !hasTemp(sequences)) return;
    const bool finished = tempOf(sequences)->asLong() == 0;
    notifier->changeParameter(makeBool(SEW_RECORDING_OF_PATTERN_IS_FINISHED, finished), true, true, -1, -1, -1);
}

// Puts the sequences back to their maximum, which setupCounter set to the number of counter
// segments, so that counting can start over.
void CPattern::resetCounterSequences() {
    CParameterPtr sequences = parameterOfLink(getControlInput(SEW_NUMBER_OF_COUNTER_PROGAMMING_SEQUENCES));
    if (sequences.isNull()) return;
    const CVariant* max = sequences->getMaxValue();
    sequences->setTempValue(new CVariant(max != nullptr ? max->asLong() : 0));
}

void CPattern::onElementLeft() {
    resetTemporaryValues();
    resetCounters();
    CParameterPtr chain = parameterOfLink(getControlInput(SEW_FUNCTION_CHAIN_IS_ACTIVE));
    IParameterNotifier* notifier = getProcessorCallback();
    if (!hasTemp(chain) || notifier == nullptr) return;
    // The value is switched off on a clone that goes to the notifier, so the live parameter is not
    // changed directly here.
    CParameterPtr copy(chain->clone());
    copy->setTempValue(new CVariant(false));
    notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2);
}

bool CPattern::setupRepeat() {
    if (CParameterPtr count = getProperty(SEW_PATTERN_REPEAT_COUNT); !count.isNull()) {
        // Inside a combination the pattern is set to repeat once, in both the USER and the TEMP
        // layer, so that a stored count of 5 does not show through.
        if (isCombinationMode()) {
            count->setUserValue(new CVariant(1));
            count->setTempValue(new CVariant(1));
        }
        // Read after the combination case has forced its 1, so that count and remainder start out
        // equal.
        const int32_t temp = hasTemp(count) ? tempOf(count)->asLong() : 0;
        const CVariant* def = count->getValue(CParameter::DEFAULT, true);
        const CVariant* max = count->getMaxValue();
        linkInputTo(SEW_PATTERN_REPEAT_COUNT, count, true);
        CParameterPtr remainder = getProperty(SEW_PATTERN_REPEAT_REMAINDER);
        if (remainder.isNull()) {
            // The default comes from the count's default and the temporary value from its current
            // one: a count with default 2 and current value 5 gives a remainder of 5 over a
            // default of 2.
            remainder = new CParameter(SEW_PATTERN_REPEAT_REMAINDER, new CVariant(def != nullptr ? def->asLong() : 0),
                                       new CVariant(0), max != nullptr ? new CVariant(max->asLong()) : nullptr);
            remainder->setTempValue(new CVariant(temp));
        }
        linkOutputTo(SEW_PATTERN_REPEAT_REMAINDER, remainder);
        // updateWithRepeatCount passes this to followRepeatCount. It must be a separate object,
        // because the live count changes through its link.
        repeatCountParameter_ = count->clone();
    }
    createRepeatCondition();
    setRepeatCondition(getBuiltRepeatCondition());
    return true;
}

bool CPattern::teardownRepeat() {
    removeControlInput(SEW_PATTERN_REPEAT_COUNT);
    removeStateOutput(SEW_PATTERN_REPEAT_REMAINDER);
    setRepeatCondition(nullptr);
    setBuiltRepeatCondition(nullptr);
    return true;
}

void CPattern::createRepeatCondition() {
    // The condition is built from the count input and the remainder output, so setupRepeat calls
    // this after linking them. Without a count there is nothing to build.
    if (getProperty(SEW_PATTERN_REPEAT_COUNT).isNull()) return;
    setBuiltRepeatCondition(MMU::CRcPtr<IRepeatCondition>(new CRepeatConditionCountedDescending(
        getStateOutput(SEW_PATTERN_REPEAT_REMAINDER), getControlInput(SEW_PATTERN_REPEAT_COUNT),
        "PARI::SEW_PATTERN_REPEAT_REMAINDER")));
}

void CPattern::updateWithRepeatCount() {
    followRepeatCount(SEW_PATTERN_REPEAT_REMAINDER, SEW_PATTERN_REPEAT_COUNT, repeatCountParameter_);
    COperandPtr pause = findControlInput(SEW_PATTERN_TEMPORARY_BREAK_AT_END);
    CParameterPtr pending = parameterOfLink(pause);
    // A new repeat count cancels a break that is still pending. The value is set on the parameter
    // directly, so the link is told to notify its observers afterwards.
    if (hasTemp(pending) && tempOf(pending)->asLong() != 0) {
        pending->setTempValue(new CVariant(0));
        pause->notify();
    }
}

// Mirrors only if the state differs from the setting. mirrorVertical toggles the state, so calling
// this again without a new setting has no effect.
void CPattern::alignMirror() {
    if (mirroredVertical_ != isMirroredVertical(true)) mirrorVertical(false, false, 0.0, 0.0);
}

namespace {

AElement::CParameterPtr makeFloat(int32_t id, float value, float min, float max) {
    return AElement::CParameterPtr(
        new CParameter(static_cast<uint16_t>(id), new CVariant(value), new CVariant(min), new CVariant(max)));
}

// Rounds to the nearest multiple of step: 7.1238 with a step of 0.001 gives 7.124. The step must
// not be 0.
double roundTo(double value, double step) { return std::round(value / step) * step; }

AElement::COperandPtr constant(double value) { return AElement::COperandPtr(new CConstantOperation(value)); }

// -1 while the link reads above 0, else 1.
AElement::COperandPtr mirrorFactor(const AElement::COperandPtr& link) {
    // The link is followed and not read here, so the sign changes with it while the scaler is in
    // use.
    return AElement::COperandPtr(
        new CConditionalOperation(AElement::COperandPtr(new CLinkingOperation(link)), constant(-1.0), constant(1.0)));
}

}  // namespace

// Adds the scale and offset properties that the geometry steps take for granted, and leaves
// existing ones alone. What is added depends on combination mode and on whether a segment has
// references.
void CPattern::createDefaultProperties() {
    for (int32_t id : {SEW_DISTORTION_X, SEW_DISTORTION_Y})
        if (CParameterPtr distortion = getProperty(id); !distortion.isNull()) linkInputTo(id, distortion, false);
    const bool combination = isCombinationMode();
    if (CParameterPtr type = getProperty(SEW_PATTERN_TYPE); combination && hasTemp(type)) {
        const int32_t value = tempOf(type)->asLong();
        // For these two types in a combination, checkProcessed then no longer overwrites the links
        // with scale and offset.
        if (value == 31 || value == 37) keepsLinkValues_ = true;
    }
    if (!hasHorizontalReference()) {
        if (!combination) return;
        // A scale of 1 and an offset of 0 leave the geometry as it is, so the added properties
        // have no visible effect until someone changes them.
        addMissingProperty(SEW_PATTERN_SCALE_X, 1.0F, 0.0F, 100.0F);
        addMissingProperty(SEW_PATTERN_SCALE_Y, 1.0F, 0.0F, 100.0F);
        addMissingProperty(SEW_PATTERN_OFFSET_X, 0.0F, -1.0F, 1.0F);
        return;
    }
    addMissingProperty(SEW_PATTERN_SCALE_X, 5.0F, 0.0F, 100.0F);
    if (hasLmsIsActive()) addMissingProperty(SEW_PATTERN_CUTTING_SPACE_LENGTH, 5.0F, -1000.0F, 1000.0F);
    // The scale and offset links of combination mode assume these as well.
    if (combination) {
        addMissingProperty(SEW_PATTERN_SCALE_Y, 1.0F, 0.0F, 100.0F);
        addMissingProperty(SEW_PATTERN_OFFSET_X, 0.0F, -1.0F, 1.0F);
    }
}

// Narrows the x range and, without horizontal references, the y range. The parameter behind the
// state output is preferred, with the property as fallback; if x fails, y is not tried.
bool CPattern::checkScaleLimits() {
    auto narrow = [this](bool x) {
        const int32_t id = x ? SEW_PATTERN_SCALE_X : SEW_PATTERN_SCALE_Y;
        CParameterPtr parameter = parameterOfLink(getStateOutput(id));
        return restrictScaleRange(x, parameter.isNull() ? getProperty(id) : parameter, "ScaleMin > ScaleMax");
    };
    return narrow(true) && (hasHorizontalReference() || narrow(false));
}

bool CPattern::configureScaleX() {
    if (!isCombinationMode() && !hasHorizontalReference()) return true;
    double m0 = -10000.0;
    double m1 = 10000.0;
    double s0 = -10000.0;
    double s1 = 10000.0;
    if (!getMachineRangeX(m0, m1) || !getSewableRange(s0, s1)) return false;
    const double machineWidth = roundTo(m1 - m0, 0.001);
    const double sewableWidth = roundTo(s1 - s0, 0.001);
    if (machineWidth < 0.0 || sewableWidth < 0.0) return false;
    double initialWidth = getBoundingRect().getWidth();
    if (CParameterPtr initial = getProperty(SEW_PATTERN_INITIAL_WIDTH); hasTemp(initial))
        initialWidth = tempOf(initial)->asDouble();
    initialWidth = roundTo(initialWidth, 0.001);
    double scaleMin = 0.0;
    double scaleMax = 1000.0;
    double minScaled = 0.0;
    CParameterPtr output = parameterOfLink(getStateOutput(SEW_PATTERN_SCALE_X));
    if (hasTemp(output)) {
        if (const CVariant* min = output->getMinValue(); min != nullptr) {
            scaleMin = roundTo(min->asDouble(), 0.001);
            minScaled = initialWidth * scaleMin;
        }
        if (const CVariant* max = output->getMaxValue(); max != nullptr) scaleMax = roundTo(max->asDouble(), 0.001);
    }
    double hi = scaleMax;
    double lo = scaleMin;
    // With a width near 0 the quotients would be meaningless, so the output's own limits are kept
    // and then clamped to 0 and 1 below.
    if (std::fabs(sewableWidth) > 0.001 && std::fabs(machineWidth) > 0.001) {
        hi = sewableWidth / machineWidth;
        lo = minScaled / machineWidth;
    }
    lo = std::max(lo, 0.0);
    hi = std::min(hi, 1.0);
    // If the minimum does not fit the sewable range, the upper limit wins and the range shrinks to
    // one value.
    if (hi < lo) lo = hi;
    double rMin = 0.0;
    double rMax = 0.0;
    // The restriction is given as a width and becomes a fraction here: 4.5 on a machine width of 9
    // limits the upper end to 0.5.
    if (calcLimits(rMin, rMax, parameterOfLink(getStateOutput(SEW_SCALE_X_RESTRICTION))) && machineWidth > 0.0) {
        lo = std::max(lo, rMin / machineWidth);
        hi = std::min(hi, rMax / machineWidth);
    }
    // Replaces the width for the scale factor alone; the lower limit above was already worked out
    // from the earlier one.
    if (CParameterPtr extrema = getProperty(SEW_PATTERN_EXTREMA_X); hasTemp(extrema))
        initialWidth = tempOf(extrema)->asDouble();
    scaleX_ = initialWidth > 0.0 ? machineWidth / initialWidth : 1.0;
    if (!hasTemp(output)) return true;
    // The output takes its limits in pattern scale, hence the factor, whereas the input below
    // takes them as fractions. The 0.001 there leaves one rounding step of room above the upper
    // limit.
    output->setMinOverride(new CVariant(static_cast<float>(lo * scaleX_)));
    output->setMaxOverride(new CVariant(static_cast<float>(hi * scaleX_)));
    CParameterPtr input = parameterOfLink(getControlInput(SEW_SCALE_X));
    TQX_CHECK(!input.isNull());
    setInputRange(input, lo, hi + 0.001, getProcessorCallback());
    return true;
}

bool CPattern::configureScaleY() {
    if (!isCombinationMode()) return true;
    double measure = 0.0;
    getScaleMeasureY(measure);
    double height = getBoundingRect().getHeight();
    double scaleMax = 10.0;
    double scaleMin = 10.0;
    if (CParameterPtr own = getProperty(SEW_PATTERN_SCALE_Y); hasTemp(own)) {
        if (own->getMaxValue() != nullptr) scaleMax = own->getMaxValue()->asDouble();
        if (own->getMinValue() != nullptr) scaleMin = own->getMinValue()->asDouble();
    }
    // Without an extrema property the factor ends up as the maximum scale: height 5 and maximum 4
    // give 20 / 5 = 4, so the link value 1 stands for a pattern scale of 4.
    double top = height * scaleMax;
    double extremaFactor = 1.0;
    if (CParameterPtr extrema = getProperty(SEW_PATTERN_EXTREMA_Y); hasTemp(extrema)) {
        const double e = tempOf(extrema)->asDouble();
        double yMin = 0.0;
        double yMax = 0.0;
        getMachineRangeY(yMin, yMax);
        // Presets for the search, which only moves the nearest values towards 0 and the farthest
        // away from it.
        double values[4] = {-100.0, 100.0, -0.1, 0.1};
        findCoordinateExtremaY(values[0], values[1], values[2], values[3],
                               getOwner() != nullptr ? getOwner()->getChildNumber(this) : -1, -1);
        const double extent = std::max(std::fabs(values[1]), std::fabs(values[3]));
        // Relates the stored extreme to the measured one: 2.5 against a measured 5 gives 0.5. With
        // nothing measured the factor stays 1.
        extremaFactor = extent > 0.0 ? e / extent : 1.0;
        // With an extrema property the machine's upper y limit takes the place of the scaled
        // height: an extreme of 2.5 and a limit of 5 give a factor of 2.
        top = yMax;
        height = e;
    }
    height = roundTo(height, 0.001);
    top = roundTo(top, 0.001);
    scaleY_ = height > 0.0 ? top / height : 1.0;
    // Both factors are divisors below, so values of 0 or less are replaced by 1.
    if (scaleY_ <= 0.0) scaleY_ = 1.0;
    if (extremaFactor <= 0.0) extremaFactor = 1.0;
    double lo = roundTo(scaleMin / scaleY_ / extremaFactor, 0.001);
    double hi = roundTo(scaleMax / scaleY_ / extremaFactor, 0.001);
    double rMin = 0.0;
    double rMax = 0.0;
    if (calcLimits(rMin, rMax, getProperty(SEW_SCALE_Y_RESTRICTION)) && measure > 0.0) {
        lo = std::max(lo, rMin / measure);
        hi = std::min(hi, rMax / measure);
    }
    if (hi < lo) lo = hi;
    CParameterPtr input = parameterOfLink(getControlInput(SEW_SCALE_Y));
    TQX_CHECK(!input.isNull());
    setInputRange(input, lo, hi + 0.001, getProcessorCallback());
    return true;
}

// Creates the inputs with neutral values and provisional ranges, observed so that changes reach
// updatePatternScale and updateOffsetX. configureScale later sets the scale ranges.
void CPattern::createGeometryInputs() {
    const bool combination = isCombinationMode();
    if (combination || hasHorizontalReference())
        linkInputTo(SEW_SCALE_X, makeFloat(SEW_SCALE_X, 1.0F, 0.1F, 1.0F), true);
    if (!combination) return;
    linkInputTo(SEW_SCALE_Y, makeFloat(SEW_SCALE_Y, 1.0F, 0.0F, 1.0F), true);
    linkInputTo(SEW_OFFSET_X, makeFloat(SEW_OFFSET_X, 0.0F, -1.0F, 1.0F), true);
    CParameterPtr type = getProperty(SEW_PATTERN_TYPE);
    // Patterns of type 44 get none of the offset inputs that follow.
    if (hasTemp(type) && tempOf(type)->asLong() == 44) return;
    for (int32_t id : {SEW_CHANGE_PATTERN_OFFSET_X, SEW_CHANGE_PATTERN_OFFSET_BALANCE_X, SEW_CHANGE_PATTERN_OFFSET_Y,
                       SEW_CHANGE_PATTERN_OFFSET_BALANCE_Y}) {
        CParameterPtr offset = getProperty(id);
        linkInputTo(id, offset.isNull() ? makeLong(id, 0, -1000000, 1000000) : offset, false);
    }
}

// The x scale output is also needed for horizontal references, the other outputs in combination
// mode alone.
void CPattern::createGeometryOutputs() {
    const bool combination = isCombinationMode();
    if (combination || hasHorizontalReference()) linkOutput(SEW_PATTERN_SCALE_X);
    if (!combination) return;
    for (int32_t id : {SEW_PATTERN_SCALE_Y, SEW_PATTERN_OFFSET_X, SEW_SCALE_X_RESTRICTION, SEW_SCALE_Y_RESTRICTION})
        linkOutput(id);
}

// Builds a chain of products that is worked out when the scaler is read. It starts with the
// pattern scale, adds a sign for the combination's mirror and one for the pattern's own, then the
// zoom. A scale of 1.5 with both mirrors on and zoom 0.67 gives 1.5 * -1 * -1 * 0.67 = 1.005.
void CPattern::createScalerX() {
    COperandPtr scaler(new CLinkingOperation(getStateOutput(SEW_PATTERN_SCALE_X)));
    if (COperandPtr mirror = findControlInput(SEW_COMBINATION_MIRROR_HORIZONTAL); !mirror.isNull())
        scaler = new CProductOperation(mirrorFactor(mirror), scaler);
    if (COperandPtr mirror = getControlInput(SEW_PATTERN_MIRROR_HORIZONTAL); !mirror.isNull())
        scaler = new CProductOperation(mirrorFactor(mirror), scaler);
    if (COperandPtr zoom = getControlInput(SEW_ZOOM_X); !zoom.isNull()) scaler = new CProductOperation(zoom, scaler);
    setScalerX(scaler);
}

void CPattern::createScalerY() {
    COperandPtr output = getStateOutput(SEW_PATTERN_SCALE_Y);
    // Without a y scale output the chain starts from 1, so the reverse signs below still have
    // something to act on.
    COperandPtr scaler = output.isNull() ? constant(1.0) : COperandPtr(new CLinkingOperation(output));
    for (const auto& [reverse, forbidden] : {std::pair{SEW_TEMPORARY_REVERSE_Y, SEW_TEMPORARY_REVERSE_Y_NOT_ALLOWED},
                                             std::pair{SEW_PERMANENT_REVERSE_Y, SEW_PERMANENT_REVERSE_Y_NOT_ALLOWED}})
        if (COperandPtr link = findControlInput(reverse); !link.isNull() && isReverseAllowed(forbidden))
            scaler = new CProductOperation(mirrorFactor(link), scaler);
    setScalerY(scaler);
}

void CPattern::createTranslatorX() {
    if (COperandPtr output = getStateOutput(SEW_PATTERN_OFFSET_X); !output.isNull())
        setTranslatorX(COperandPtr(new CLinkingOperation(output)));
}

// Carries the stored scale layers over to the inputs, converted with scaleX_ and scaleY_;
// configureScale must therefore have run before. With horizontal references y is left out.
void CPattern::passScaleLayersToLinks() {
    if (!isCombinationMode() && !hasHorizontalReference()) return;
    CParameterPtr scaleX = getProperty(SEW_PATTERN_SCALE_X);
    TQX_CHECK(!scaleX.isNull());
    copyLayers(scaleX, parameterOfLink(getControlInput(SEW_SCALE_X)), scaleX_,
               {CParameter::TEMP, CParameter::USER, CParameter::DEFAULT});
    if (hasHorizontalReference()) return;
    CParameterPtr scaleY = getProperty(SEW_PATTERN_SCALE_Y);
    TQX_CHECK(!scaleY.isNull());
    copyLayers(scaleY, parameterOfLink(getControlInput(SEW_SCALE_Y)), scaleY_,
               {CParameter::DEFAULT, CParameter::USER, CParameter::TEMP});
}

void CPattern::passOffsetLayersToLink() {
    CParameterPtr offset = getProperty(SEW_PATTERN_OFFSET_X);
    CParameterPtr link = parameterOfLink(getControlInput(SEW_OFFSET_X));
    // Property and link use the same unit for the offset, hence the factor 1.
    copyLayers(offset, link, 1.0, {CParameter::TEMP, CParameter::USER, CParameter::DEFAULT});
}

// The inverse of updatePatternScale: a pattern scale of 1.5 with a factor of 3 is written to the
// link as 0.5. An axis that lacks its link or its value is passed over without failing the call.
bool CPattern::sendScaleToLinks() {
    if (!isCombinationMode()) return true;
    for (const bool x : {true, false}) {
        const double factor = x ? scaleX_ : scaleY_;
        CParameterPtr link = parameterOfLink(getControlInput(x ? SEW_SCALE_X : SEW_SCALE_Y));
        CParameterPtr scale = parameterOfLink(getStateOutput(x ? SEW_PATTERN_SCALE_X : SEW_PATTERN_SCALE_Y));
        // A factor of 0 would write no finite value.
        if (factor == 0.0 || link.isNull() || !hasTemp(scale)) continue;
        link->setTempFloat(static_cast<float>(tempOf(scale)->asDouble() / factor));
    }
    return true;
}

bool CPattern::sendOffsetToLink() {
    if (!isCombinationMode() && !hasHorizontalReference()) return true;
    CParameterPtr offset = getProperty(SEW_PATTERN_OFFSET_X);
    CParameterPtr link = parameterOfLink(getControlInput(SEW_OFFSET_X));
    if (hasTemp(offset) && !link.isNull()) link->setTempFloat(tempOf(offset)->asFloat());
    return true;
}

void CPattern::updatePatternScale(bool x) {
    CParameterPtr link = parameterOfLink(getControlInput(x ? SEW_SCALE_X : SEW_SCALE_Y));
    if (!hasTemp(link)) return;
    // Converts the link's fraction into the pattern scale: 0.5 with a factor of 3 gives 1.5.
    const double current = tempOf(link)->asDouble() * (x ? scaleX_ : scaleY_);
    const int32_t id = x ? SEW_PATTERN_SCALE_X : SEW_PATTERN_SCALE_Y;
    // True if the parameter has no temporary value of its own and its effective value is already
    // within 0.001 of the new one. Such a parameter is left alone, so setting a scale to its
    // default creates no temporary override.
    auto unchanged = [current](const CParameterPtr& parameter) {
        return !parameter->isLayerSet(CParameter::TEMP) && hasTemp(parameter) &&
               std::fabs(tempOf(parameter)->asDouble() - current) < 0.001;
    };
    if (CParameterPtr output = parameterOfLink(getStateOutput(id)); !output.isNull() && !unchanged(output)) {
        // The output is changed through the notifier with a clone, while the pattern's own
        // property further down is written directly.
        CParameterPtr copy(output->clone());
        copy->setTempFloat(static_cast<float>(current));
        if (x)
            trace(TCSI::TL_WARNING, std::string("CPattern::updatePatternScaleX()   Title = ") + getTitle() +
                                        "   CurrentScale = " + std::to_string(current));
        if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
            notifier->changeParameter(copy, false, true, -1, -1, -1);
    }
    if (CParameterPtr own = getProperty(id); !own.isNull() && !unchanged(own))
        own->setTempFloat(static_cast<float>(current));
}

// The opposite direction to sendOffsetToLink: the offset set at the link is stored in the
// property.
void CPattern::updateOffsetX() {
    CParameterPtr offset = getProperty(SEW_PATTERN_OFFSET_X);
    CParameterPtr link = parameterOfLink(getControlInput(SEW_OFFSET_X));
    if (!offset.isNull() && hasTemp(link)) offset->setTempFloat(tempOf(link)->asFloat());
}

// Changes length to a whole number of repeats and returns whether it went up. With a repeat of 4,
// length 10 leaves a rest of 2, half a repeat, and becomes 12 with remainder -2; length 9 becomes
// 8 with remainder 1. forceUp adds a repeat whatever the rest.
bool CPattern::snapToWholeRepeats(double& length, double repeatLength, double& remainder, bool forceUp) {
    // Prevents a division by 0 or less; length and remainder keep the values they came with.
    if (repeatLength <= 0.0) return false;
    const double r = roundTo(repeatLength, 0.01);
    const double l = roundTo(length, 0.01);
    auto n = static_cast<int32_t>(l / r);
    const double rest = roundTo(l - n * r, 0.01);
    const bool up = forceUp || 2.0 * rest >= r;
    if (up) ++n;
    remainder = l - n * r;
    length = n * r;
    return up;
}

// Child 0 takes the angle and child 2 its negative, so 45 arrives as 45 and -45; a child 3 takes
// the same sign as child 0. Nothing happens until both end segments are processed, which is why
// publishUserSettingsDefault calls this again.
void CPattern::passTaperingAngle() {
    CParameterPtr angle = parameterOfLink(getControlInput(SEW_PATTERN_TAPERING_ANGLE));
    AElement* start = getChild(0);
    AElement* end = getChild(2);
    if (angle.isNull() || start == nullptr || end == nullptr || !start->isProcessed() || !end->isProcessed()) return;
    if (!hasTemp(angle)) return;
    const float value = tempOf(angle)->asFloat();
    start->updateTaperingAngle(value);
    end->updateTaperingAngle(-value);
    if (AElement* follower = getChild(3); follower != nullptr) follower->updateTaperingAngle(value);
    // A new angle may change how long the tapers are, so the middle segment is fitted again.
    updateWithTaperingLength();
}

void CPattern::passTaperingCenterLine() {
    CParameterPtr centre = parameterOfLink(getControlInput(SEW_PATTERN_TAPERING_CENTER_LINE_POSITION));
    if (!hasTemp(centre)) return;
    const float value = tempOf(centre)->asFloat();
    for (int32_t i = 0; i < getChildCount(); ++i) {
        AElement* segment = getChild(i);
        TQX_CHECK(segment != nullptr);
        segment->updateTaperingCenterLine(value);
    }
    // The centre line may change the tapers as well, so the lengths are fitted afterwards here
    // too.
    updateWithTaperingLength();
}

// Gives the middle segment what the two tapers leave of the total length: a total of 40 with
// tapers of 8 and 8 leaves 24. It needs at least three segments and a value for the total.
void CPattern::updateWithTaperingLength() {
    CParameterPtr total = parameterOfLink(getControlInput(SEW_PATTERN_TAPERING_LENGTH));
    if (!hasTemp(total) || getChildCount() < 3) return;
    const double length = tempOf(total)->asDouble();
    AElement* middle = getChild(1);
    COperandPtr target;
    if (hasTemp(middle->getProperty(SEW_SEGMENT_LENGTH))) target = middle->getControlInput(SEW_SEGMENT_LENGTH);
    // A millimetre counter takes precedence over the segment length when the middle segment has
    // values for both.
    if (hasTemp(middle->getProperty(SEW_MM_COUNTER_AMOUNT))) target = middle->getControlInput(SEW_MM_COUNTER_AMOUNT);
    if (target.isNull()) return;
    // The length a taper really takes up, rounded up to whole repeats: 9 with a repeat of 4 counts
    // as 12. A segment without a length counts as 0.
    auto taper = [](AElement* segment) {
        CParameterPtr own = parameterOfLink(segment->getControlInput(SEW_SEGMENT_LENGTH));
        if (!hasTemp(own)) return 0.0;
        double value = tempOf(own)->asDouble();
        double remainder = 0.0;
        snapToWholeRepeats(value, segment->getScaledExtendY(0.01), remainder, true);
        return value;
    };
    const double start = taper(getChild(0));
    const double end = taper(getChild(2));
    CParameterPtr copy = target->getParameter().isNull() ? nullptr : CParameterPtr(target->getParameter()->clone());
    if (!hasTemp(copy)) return;
    double rest = length - start - end;
    // If the tapers use up the total, the middle segment still gets the length of one repeat
    // instead of 0 or a negative value.
    if (rest <= 0.0) rest = middle->getScaledExtendY(0.01);
    copy->setTempFloat(static_cast<float>(rest));
    if (IParameterNotifier* notifier = getProcessorCallback(); notifier != nullptr)
        notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2);
    if (CParameterPtr counter = parameterOfLink(middle->getControlInput(SEW_MM_COUNTER_AMOUNT)); hasTemp(counter))
        counter->setTempFloat(static_cast<float>(rest));
}

// With keepState the pattern stays as it is, counters included. Otherwise temporary values,
// segment counters and the open counter sequences go back to their start.
bool CPattern::finish(bool keepState) {
    if (keepState) return true;
    resetTemporaryValues();
    resetCounters();
    resetCounterSequences();
    return true;
}

void CPattern::resetSecuringStitchRequest() {
    CParameterPtr copy = getPropertyCopy(SEW_INSERT_SECURING_STITCHES);
    IParameterNotifier* notifier = getProcessorCallback();
    if (copy.isNull() || notifier == nullptr) return;
    // The request is withdrawn on a copy of the property, and the notifier is asked to apply it.
    copy->setTempValue(new CVariant(false));
    notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2);
}

void CPattern::takeOverTemporaryValues(bool asDefault) {
    // Dropped before the values become defaults, so the number is not fixed in the pattern;
    // setupInformation derives it anew.
    if (asDefault) removeProperty(SEW_PATTERN_NUMBER);
    AAdvancedElement::takeOverTemporaryValues(asDefault);
}

bool CPattern::publishUserSettingsDefault() {
    // The input that onElementLeft switches off and teardownInformation removes.
    linkInputTo(SEW_FUNCTION_CHAIN_IS_ACTIVE, makeBool(SEW_FUNCTION_CHAIN_IS_ACTIVE, false), false);
    if (!prepareUserSettings()) return false;
    // Repeats the tapering values for the segments, since passTaperingAngle ignores changes made
    // before these are processed.
    passTaperingCenterLine();
    passTaperingAngle();
    if (isCombinationMode() || hasHorizontalReference()) {
        if (COperandPtr sewable = findStateOutput(SEW_RANGE_SEWABLE); !sewable.isNull())
            sewable->addControlLinkObserver(this);
        updateWithLengthControlMode();
    }
    return true;
}

// Writes the total back from its parts and fits the middle segment. In mode 6 the middle length is
// the one counted so far: tapers of 12 and 12 with 30 counted give a total of 54. In other modes
// it is what the tapers leave of the total, so the sum does not change.
void CPattern::updateTaperingLengths() {
    COperandPtr totalLink = getControlInput(SEW_PATTERN_TAPERING_LENGTH);
    if (totalLink.isNull()) return;
    CParameterPtr mode = parameterOfLink(findControlInput(SEW_LENGTH_CONTROL_MODE));
    const bool mode6 = hasTemp(mode) && tempOf(mode)->asLong() == 6;
    CParameterPtr total = totalLink->getParameter();
    if (!hasTemp(total)) return;
    const double length = tempOf(total)->asDouble();
    AElement* start = getChild(0);
    AElement* middle = getChild(1);
    AElement* end = getChild(2);
    // Needs all three segments in processed state, as their links and scaled lengths are read
    // below.
    if (start == nullptr || middle == nullptr || end == nullptr || !start->isProcessed() || !middle->isProcessed() ||
        !end->isProcessed())
        return;
    auto taper = [](AElement* segment) {
        CParameterPtr own = parameterOfLink(segment->getControlInput(SEW_SEGMENT_LENGTH));
        if (!hasTemp(own)) return 0.0;
        double value = tempOf(own)->asDouble();
        double remainder = 0.0;
        snapToWholeRepeats(value, segment->getScaledExtendY(0.01), remainder, true);
        return value;
    };
    const double first = taper(start);
    const double last = taper(end);
    double rest = length - first - last;
    if (mode6) {
        CParameterPtr counted = parameterOfLink(middle->getStateOutput(SEW_MM_COUNTER_AMOUNT_TEMP));
        rest = hasTemp(counted) ? tempOf(counted)->asDouble() : 0.0;
    }
    IParameterNotifier* notifier = getProcessorCallback();
    CParameterPtr sum(total->clone());
    sum->setTempFloat(static_cast<float>(first + rest + last));
    if (notifier != nullptr) notifier->setControlLinkValue(sum, true, true, -1, -1, -1, 2);
    COperandPtr counter = middle->getControlInput(SEW_MM_COUNTER_AMOUNT);
    if (counter.isNull()) {
        CParameterPtr segmentLength = parameterOfLink(middle->getControlInput(SEW_SEGMENT_LENGTH));
        if (!hasTemp(segmentLength)) return;
        const double repeat = middle->getScaledExtendY(0.01);
        // If at least one repeat fits, the length is reduced by a repeat less 0.1: 24 with a
        // repeat of 4 becomes 20.1.
        if (repeat <= rest) rest -= repeat - 0.1;
        segmentLength->setTempFloat(static_cast<float>(rest));
        return;
    }
    CParameterPtr copy = counter->getParameter().isNull() ? nullptr : CParameterPtr(counter->getParameter()->clone());
    if (!hasTemp(copy)) return;
    copy->setTempFloat(static_cast<float>(rest));
    // Without a generator that takes the value the link holds it itself.
    if (notifier == nullptr || !notifier->setControlLinkValue(copy, true, true, -1, -1, -1, 2))
        counter->setParameter(copy);
    // Called after the counted length has been stored, so that the segment is completed with the
    // new value.
    if (mode6) middle->completeSegment();
}

// Gives a rotated pattern the sideway motion output and the x balance input, and takes both away
// once the rotation is gone. Links that belong to the pattern's own properties are left alone in
// either case.
void CPattern::adaptToOrientationAngle() {
    CParameterPtr angle = parameterOfLink(getControlInput(SEW_PATTERN_ORIENTATION_ANGLE));
    if (!hasTemp(angle)) return;
    // Compared as stored (float): exactly 0.01 and 359.99 count as no rotation.
    const float x = tempOf(angle)->asFloat();
    const bool ownSideway = hasProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION);
    const bool ownBalance = hasProperty(SEW_BALANCE_X);
    if (x > 0.01F && x < 359.99F) {
        // The test for an existing output keeps repeated calls from adding a second link or
        // resetting the present one.
        if (!ownSideway && getStateOutput(SEW_PATTERN_HAS_SIDEWAY_MOTION).isNull())
            addStateOutput(SEW_PATTERN_HAS_SIDEWAY_MOTION, COperandPtr(new CControlLink(CParameterPtr(new CParameter(
                                                               SEW_PATTERN_HAS_SIDEWAY_MOTION, new CVariant(true))))));
        if (!ownBalance && getControlInput(SEW_BALANCE_X).isNull())
            addControlInput(SEW_BALANCE_X, COperandPtr(new CControlLink(makeFloat(SEW_BALANCE_X, 0.0F, -0.5F, 0.5F))));
        return;
    }
    if (!ownSideway) removeStateOutput(SEW_PATTERN_HAS_SIDEWAY_MOTION);
    if (!ownBalance) removeControlInput(SEW_BALANCE_X);
}

// Makes the same two links as setupSecuringStitches, and teardownSecuringStitches removes them.
bool CPattern::prepareSecuringStitches() {
    CParameterPtr securing = getProperty(SEW_INSERT_SECURING_STITCHES);
    if (securing.isNull()) securing = makeBool(SEW_INSERT_SECURING_STITCHES, false);
    linkInputTo(SEW_INSERT_SECURING_STITCHES, securing, false);
    linkInput(DQP_INSERT_SECURING_STITCHES, false);
    return true;
}

bool CPattern::initScaleXDefault() {
    CParameterPtr initial = getProperty(SEW_PATTERN_INITIAL_WIDTH);
    CParameterPtr link = parameterOfLink(getControlInput(SEW_SCALE_X));
    // Half the initial width is put in relation to scaleX_. With the factor 4.5 from
    // calculateHalfMachineRangeX, a width of 6 gives 3 / 4.5, about 0.667.
    if (hasTemp(initial) && !link.isNull() && scaleX_ != 0.0)
        link->setDefaultValue(new CVariant(static_cast<float>(tempOf(initial)->asDouble() / 2.0 / scaleX_)));
    return true;
}

bool CPattern::calculateHalfMachineRangeX() {
    double s0 = -10000.0;
    double s1 = 10000.0;
    double m0 = -10000.0;
    double m1 = 10000.0;
    if (!getSewableRange(s0, s1) || !getMachineRangeX(m0, m1)) return false;
    // The sewable range has to lie within a machine range that is not empty; otherwise scaleX_
    // keeps its former value.
    if (s1 < s0 || m1 <= m0 || s0 < m0 || s1 > m1) return false;
    // Half the machine's width serves as the factor here: a range from -4.5 to 4.5 gives 4.5. That
    // differs from configureScaleX, where the factor is a ratio of two widths.
    scaleX_ = (m1 - m0) / 2.0;
    return true;
}

}  // namespace USP
