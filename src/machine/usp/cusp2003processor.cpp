/*
 * Answers questions about the loaded combination, a tree of patterns, segments and actions, and
 * passes settings, observers and processing calls on to the processor obtained from the USP
 * manager. Tree queries fetch the root anew through combination() and descend with element(), so
 * no element is kept between calls. Queries about the current place first ask the command iterator
 * for its indices and then look these up in the tree. Negative indices mean that a level is not
 * addressed. How a missing combination is reported differs from method to method, so check both
 * the return value and what happens to the output arguments.
 */
#include "usp/cusp2003processor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/aelement.h"
#include "usp/cerrormanager.h"
#include "usp/cprocessor.h"
#include "usp/cswcusperrorhandler.h"
#include "usp/cuspmanager.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr int32_t kSeparatorPatternType = 35;

// Has to be true before valueOf is called. It asks about the same TEMP slot with the same flag
// that valueOf reads, so the two must be changed together.
bool hasValue(const AElement::CParameterPtr& parameter) {
    return !parameter.isNull() && !parameter->isValueNull(PARI::CParameter::TEMP, true);
}

// Dereferences both the parameter and its value without a test, so it relies on a preceding
// hasValue.
double valueOf(const AElement::CParameterPtr& parameter) {
    return parameter->getValue(PARI::CParameter::TEMP, true)->asDouble();
}

bool isSeparator(AElement* pattern) {
    if (pattern == nullptr) return false;
    const AElement::CParameterPtr type = pattern->getProperty(SEW_PATTERN_TYPE);
    // The cast cuts off the fraction before comparing: 35.0 and 35.4 both match, 34.99 does not. A
    // pattern without a type value is not a separator.
    return hasValue(type) && static_cast<int32_t>(valueOf(type)) == kSeparatorPatternType;
}

bool isTurned(const AElement::CParameterPtr& angle) {
    if (!hasValue(angle)) return false;
    const double value = valueOf(angle);
    return value > 0.01 && value < 359.99;
}

bool patternHasOrientation(AElement* pattern) {
    if (pattern == nullptr) return false;
    // For sideway motion the mere presence of the property decides and its value is not read,
    // unlike the angle and the distortion below, which need a value beyond their thresholds.
    if (pattern->hasProperty(SEW_PATTERN_HAS_SIDEWAY_MOTION)) return true;
    if (isTurned(pattern->getProperty(SEW_PATTERN_ORIENTATION_ANGLE))) return true;
    const AElement::CParameterPtr distortion = pattern->getProperty(SEW_DISTORTION_X);
    // The absolute value lets distortion in both directions count: -0.5 is an orientation, 0.0005
    // is taken as none.
    return hasValue(distortion) && std::fabs(valueOf(distortion)) >= 0.001;
}

// The element's own scale factor; 1 when it has none.
double scaleOf(AElement* element, int32_t id) {
    // A null element is allowed: getRangeOfCoordinates passes one when the iterator stands on no
    // segment, and the factor 1 then leaves the extents as they are.
    const AElement::CParameterPtr scale = element == nullptr ? AElement::CParameterPtr() : element->getProperty(id);
    return hasValue(scale) ? valueOf(scale) : 1.0;
}

// The eight extent values of a pattern in the order of the element's getters
// (x1 x2 x3, then y1 y3 y4 y5 y6; the FFX span between y1 and y3 is not read).
struct CPatternExtents {
    // The pattern must not be null; both callers test it first. The values are taken unscaled, and
    // scaling is left to the caller because the two modes use different factors.
    explicit CPatternExtents(AElement* pattern)
        : x1(pattern->getExtentMin()),
          x2(pattern->getCalculatedLength()),
          x3(pattern->getExtentMax()),
          y1(pattern->getMinFfx()),
          y3(pattern->getMaxFfx()),
          y4(pattern->getMinY()),
          y5(pattern->getMaxStepY()),
          y6(pattern->getMaxY()) {}
    // Members are initialised in this order, whatever order the constructor's list has, so keep
    // the two alike when adding a value.
    float x1, x2, x3, y1, y3, y4, y5, y6;
};

void traceMissingPattern(int32_t index, const std::string& suffix) {
    // Leaving early avoids building the message when warnings are switched off.
    if (!trace.isEnabled(TCSI::TL_WARNING)) return;
    trace(TCSI::TL_WARNING, TCSI::TC_PROCESSING,
          "In \"CSewingController::setMaxDifferenceCoords()\"  =========>  pCombination->getChildByNumber( " +
              std::to_string(index) + " )  failed!!!" + suffix);
}

void appendLevel(std::string& text, const char* label, int32_t index, AElement* element) {
    // Sixteen characters hold any 32-bit index: the longest, -2147483648, needs eleven plus the
    // terminator. Short numbers are padded to four places, so 7 becomes three blanks and a 7.
    char number[16];
    std::snprintf(number, sizeof number, "%4d", index);
    text += label;
    text += number;
    text += "  ";
    text += element->getTitle();
}

}  // namespace

CUsp2003Processor* CUsp2003Processor::myInstance = nullptr;

// Builds the object on first use, and again on the first call after destroyInstance, so a pointer
// kept from before that call must not be used. The USP manager needs to have its processor by the
// time of the first call.
CUsp2003Processor* CUsp2003Processor::instance() {
    if (myInstance == nullptr) {
        myInstance = new CUsp2003Processor();
        TQX_CHECK(myInstance != nullptr);
    }
    return myInstance;
}

CUsp2003Processor::CUsp2003Processor() {
    // Looked up once and then used by the methods below without another null test, so the check
    // that follows guards them all.
    itsIProcessor = CUspManager::instance()->getProcessor();
    TQX_CHECK(itsIProcessor != nullptr);
    itsErrorHandler = std::make_unique<CSwcUSPErrorHandler>();
}

// The handler member is destroyed after this body has run, so the manager lets go of it while it
// still exists. CUspManager must therefore still be usable when this object is destroyed.
CUsp2003Processor::~CUsp2003Processor() {
    // The error manager must not keep a handler that is gone.
    CUspManager::instance()->getErrorManager()->setErrorHandler(nullptr);
}

// The static pointer is cleared before the delete, so code running during destruction cannot reach
// the dying object through it. Without an instance this deletes null, which does nothing.
void CUsp2003Processor::destroyInstance() {
    CUsp2003Processor* published = myInstance;
    myInstance = nullptr;
    delete published;
}

// The raw pointer carries no ownership; fetch it again for each query instead of storing it, since
// the processor decides which combination is current.
AElement* CUsp2003Processor::combination() const { return itsIProcessor->getCombination().get(); }

// Descends one level per index and stops at the first negative one, returning the node reached:
// (2, -1, -1) gives pattern 2, and (-1, -1, -1) gives the combination itself. Callers that want a
// pattern or segment must therefore rule out negative indices first. An index past the last child
// gives null, so (2, 5, -1) is null when pattern 2 has three segments.
AElement* CUsp2003Processor::element(int32_t pattern, int32_t segment, int32_t action) const {
    AElement* found = combination();
    const int32_t path[] = {pattern, segment, action};
    for (int32_t index : path) {
        if (found == nullptr || index < 0) break;
        found = index < found->getChildCount() ? found->getChild(index) : nullptr;
    }
    return found;
}

// The processor lists each observer once; the wrapper always answers true.
bool CUsp2003Processor::addControlInputObserver(Observer* observer) {
    itsIProcessor->addControlInputObserver(observer);
    return true;
}
bool CUsp2003Processor::addStateOutputObserver(Observer* observer) {
    itsIProcessor->addStateOutputObserver(observer);
    return true;
}
bool CUsp2003Processor::removeControlInputObserver(Observer* observer) {
    itsIProcessor->removeControlInputObserver(observer);
    return true;
}
bool CUsp2003Processor::removeStateOutputObserver(Observer* observer) {
    itsIProcessor->removeStateOutputObserver(observer);
    return true;
}

IUspProcessor::ParameterPtr CUsp2003Processor::getControlInput(int32_t parameterId) {
    return itsIProcessor->getControlInputParameter(parameterId);
}

IUspProcessor::ParameterPtr CUsp2003Processor::getControlInput(int32_t parameterId, int32_t pattern, int32_t segment,
                                                               int32_t action) {
    return itsIProcessor->getControlInputParameter(parameterId, pattern, segment, action);
}

// Without a combination the text stays untouched. Otherwise it is rebuilt and grows level by level
// until an index is negative or has no child; what was written up to there remains. For (2, 0, -1)
// with the titles Combo, Rose and Leaf it reads "title: C: Combo  P: idx=   2  Rose  S: idx=   0
// Leaf".
void CUsp2003Processor::getElementDescription(std::string& text, int32_t pattern, int32_t segment, int32_t action) {
    AElement* root = combination();
    if (root == nullptr) return;
    text = "title: C: ";
    text += root->getTitle();
    AElement* parent = root;
    const int32_t path[] = {pattern, segment, action};
    const char* labels[] = {"  P: idx=", "  S: idx=", "  A: idx="};
    for (int32_t level = 0; level < 3; ++level) {
        const int32_t index = path[level];
        if (index < 0 || index >= parent->getChildCount() || parent->getChild(index) == nullptr) return;
        parent = parent->getChild(index);
        appendLevel(text, labels[level], index, parent);
    }
}

// Both outputs receive the same count, and both keep the caller's values when there is no
// combination. The flag is ignored.
void CUsp2003Processor::getElementSize(int32_t& first, int32_t& second, bool) {
    AElement* root = combination();
    if (root == nullptr) return;
    first = second = root->getElementCount(true);
}

// The title is overwritten in either case, so only the return value tells a real title from the
// placeholder.
bool CUsp2003Processor::getElementTitle(std::string& title) {
    AElement* root = combination();
    if (root == nullptr) {
        title = "no combination loaded....";
        return false;
    }
    title = root->getTitle();
    return true;
}

void CUsp2003Processor::getIteratorPatternTitle(std::string& title) {
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    getIteratorPosition(pattern, segment, action);
    // The test for a negative pattern is needed because element would answer with the combination,
    // whose title would then pass for the pattern's. When nothing is found the caller's title
    // stays.
    if (AElement* found = pattern >= 0 ? element(pattern, -1, -1) : nullptr) title = found->getTitle();
}

void CUsp2003Processor::getIteratorPosition(int32_t& pattern, int32_t& segment, int32_t& action) {
    itsIProcessor->getCommandIterator().getPosition(pattern, segment, action);
}

void CUsp2003Processor::getIteratorScaledExtendY(double& value) {
    itsIProcessor->getCurrentSegmentScaledExtendY(value);
}

void CUsp2003Processor::getIteratorSegmentTitle(std::string& title) {
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    getIteratorPosition(pattern, segment, action);
    // With a negative segment, element would return the pattern and its title would be reported as
    // the segment's.
    if (pattern < 0 || segment < 0) return;
    if (AElement* found = element(pattern, segment, -1)) title = found->getTitle();
}

// Searches backwards from index for the start of the section it lies in. With a separator at 2,
// index 4 becomes 3 and the result is true; with no separator at or before it, index becomes 0 and
// the result is false. So false can still come with a usable start.
bool CUsp2003Processor::getLastSeparatorIndex(int32_t& index) {
    AElement* root = combination();
    if (root == nullptr) return false;
    if (index < 0) {
        index = 0;
        return false;
    }
    // The start is limited to the last pattern: index 9 among six patterns begins at 5. An empty
    // combination begins at -1 and skips the loop.
    for (int32_t i = std::min(index, root->getChildCount() - 1); i >= 0; --i) {
        if (isSeparator(root->getChild(i))) {
            index = i + 1;
            return true;
        }
    }
    index = 0;
    return false;
}

// Counterpart of getLastSeparatorIndex that finds the section's end. With a separator at 5, index
// 3 becomes 4 and the result is true; with none ahead, index becomes the last pattern and the
// result is false. An index at or past the pattern count also gives false but is left unchanged.
// Negative ones start at 0.
bool CUsp2003Processor::getNextSeparatorIndex(int32_t& index) {
    AElement* root = combination();
    if (root == nullptr) return false;
    const int32_t count = root->getChildCount();
    if (index >= count) return false;
    for (int32_t i = std::max(index, 0); i < count; ++i) {
        if (isSeparator(root->getChild(i))) {
            index = i - 1;
            return true;
        }
    }
    index = count - 1;
    return false;
}

// Gives the same result as getControlInput with one argument.
IUspProcessor::ParameterPtr CUsp2003Processor::getProcessorControlInput(int32_t parameterId) {
    return itsIProcessor->getControlInputParameter(parameterId);
}

// o4 to o7 are never written; o2, o8 and o11 keep the smallest value over the
// patterns in combination mode, so the caller presets them.
bool CUsp2003Processor::getRangeOfCoordinates(float& o1, float& o2, float& o3, float&, float&, float&, float&,
                                              float& o8, float& o9, float& o10, float& o11, float& o12) {
    AElement* root = combination();
    if (root == nullptr) return false;
    if (itsIProcessor->isCombinationMode()) {
        bool read = false;
        AElement* previous = nullptr;
        for (int32_t i = 0; i < root->getChildCount(); ++i) {
            AElement* pattern = root->getChild(i);
            // A missing pattern is traced and skipped. As previous is not moved, the next gap is
            // measured from the last pattern that was found. If none is found, read stays false
            // and the outputs keep their presets.
            if (pattern == nullptr) {
                traceMissingPattern(i, "");
                continue;
            }
            CPatternExtents e(pattern);
            // Scaling comes before the gap comparison, so that the gap, which is not scaled here,
            // competes with the scaled length. The Ffx values y1 and y3 are left unscaled in both
            // modes.
            const auto scaleX = static_cast<float>(scaleOf(pattern, SEW_PATTERN_SCALE_X));
            const auto scaleY = static_cast<float>(scaleOf(pattern, SEW_PATTERN_SCALE_Y));
            e.x1 *= scaleX;
            e.x2 *= scaleX;
            e.x3 *= scaleX;
            e.y4 *= scaleY;
            e.y5 *= scaleY;
            e.y6 *= scaleY;
            if (previous != nullptr) {
                // The distance from the end of the previous pattern to the start of this one can
                // exceed the pattern's own length: with x2 at 5, a previous end at 10 and a start
                // at 18, x2 becomes 8.
                const auto gap =
                    static_cast<float>(std::fabs(pattern->getFirstAbsoluteX() - previous->getLastAbsoluteX()));
                e.x2 = std::max(e.x2, gap);
            }
            o1 = e.x2;
            o3 = e.x3;
            o9 = e.y3;
            o10 = e.y5;
            o12 = e.y6;
            o2 = std::min(o2, e.x1);
            o8 = std::min(o8, e.y1);
            o11 = std::min(o11, e.y4);
            previous = pattern;
            read = true;
        }
        return read;
    }
    // Outside combination mode only the pattern under the iterator counts. The outputs are plainly
    // assigned, so the caller's presets have no influence once that pattern is found.
    int32_t patternIndex = -1;
    int32_t segmentIndex = -1;
    int32_t actionIndex = -1;
    getIteratorPosition(patternIndex, segmentIndex, actionIndex);
    AElement* pattern = patternIndex >= 0 ? element(patternIndex, -1, -1) : nullptr;
    if (pattern == nullptr) {
        traceMissingPattern(patternIndex, "  Title: " + std::string(root->getTitle()));
        return false;
    }
    const CPatternExtents e(pattern);
    o1 = e.x2;
    o3 = e.x3;
    o2 = e.x1;
    o9 = e.y3;
    o8 = e.y1;
    o10 = e.y5;
    o12 = e.y6;
    o11 = e.y4;
    // Here the factors come from the segment and not from the pattern: an x3 of 4 with a segment
    // scale of 1.5 gives 6 in o3.
    AElement* segment = segmentIndex >= 0 ? element(patternIndex, segmentIndex, -1) : nullptr;
    const auto scaleX = static_cast<float>(scaleOf(segment, SEW_SEGMENT_SCALE_X));
    const auto scaleY = static_cast<float>(scaleOf(segment, SEW_SEGMENT_SCALE_Y));
    o1 *= scaleX;
    o3 *= scaleX;
    o2 *= scaleX;
    o10 *= scaleY;
    o12 *= scaleY;
    o11 *= scaleY;
    return true;
}

void CUsp2003Processor::getSizeAtPosition(int32_t& patterns, int32_t& segments, int32_t& actions) {
    // The outputs start at -1 and are filled from the top down, so a remaining -1 shows at which
    // level the lookup ended. A count of 0 instead means that the level exists but is empty.
    patterns = segments = actions = -1;
    if (!itsIProcessor->isProcessed()) return;
    int32_t pattern = -1;
    int32_t segment = -1;
    int32_t action = -1;
    getIteratorPosition(pattern, segment, action);
    AElement* root = combination();
    if (root == nullptr) return;
    patterns = root->getChildCount();
    AElement* patternElement = pattern >= 0 ? element(pattern, -1, -1) : nullptr;
    if (patternElement == nullptr) return;
    segments = patternElement->getChildCount();
    AElement* segmentElement = segment >= 0 ? element(pattern, segment, -1) : nullptr;
    if (segmentElement == nullptr) return;
    // Combination mode counts one action more than the segment has children: twelve children give
    // 13.
    actions = segmentElement->getChildCount() + (itsIProcessor->isCombinationMode() ? 1 : 0);
}

// Succeeds when the patterns agree on one foot, with the first pattern as reference. Later
// patterns without a recommendation are passed over, so A, none, A gives A. If the first has none
// but a later one names A, they differ, and the result is false with the text untouched.
bool CUsp2003Processor::getSuggestedPresserFoot(std::string& text) {
    AElement* root = combination();
    // No combination means no conflict: the result is true, yet the text is not written.
    if (root == nullptr) return true;
    std::string first;
    const int32_t count = root->getChildCount();
    if (count > 0 && root->getChild(0) != nullptr) {
        const AElement::CParameterPtr foot = root->getChild(0)->getProperty(TQX_PRESSER_FOOT_RECOMMENDATION);
        if (hasValue(foot)) first = foot->getValue(PARI::CParameter::TEMP, true)->asString();
    }
    for (int32_t i = 1; i < count; ++i) {
        AElement* pattern = root->getChild(i);
        if (pattern == nullptr) continue;
        const AElement::CParameterPtr foot = pattern->getProperty(TQX_PRESSER_FOOT_RECOMMENDATION);
        if (hasValue(foot) && foot->getValue(PARI::CParameter::TEMP, true)->asString() != first) return false;
    }
    text = first;
    return true;
}

// A position ends at its first negative index: (-1, -1, -1) is the combination, (p, -1, -1) its
// pattern p; an index after a negative one names nothing.
IUspProcessor::ParameterPtr CUsp2003Processor::getTreeElementProperty(int32_t pattern, int32_t segment, int32_t action,
                                                                      int32_t parameterId) {
    // Without this test element would stop at the negative index and answer for the wrong node:
    // (2, -1, 4) would return a property of pattern 2.
    if ((pattern < 0 && segment >= 0) || (segment < 0 && action >= 0)) return ParameterPtr();
    AElement* found = element(pattern, segment, action);
    return found == nullptr ? ParameterPtr() : found->getProperty(parameterId);
}

IUspProcessor::ParameterPtr CUsp2003Processor::getUpdatedStateOutput(int32_t parameterId) {
    return itsIProcessor->getStateOutputParameter(parameterId);
}

IUspProcessor::ParameterPtr CUsp2003Processor::getUpdatedStateOutput(int32_t parameterId, int32_t pattern,
                                                                     int32_t segment, int32_t action) {
    return itsIProcessor->getStateOutputParameter(parameterId, pattern, segment, action);
}

// The result is true in every case; an index of -1 is what tells that there is no pattern, whether
// the combination is missing or empty.
bool CUsp2003Processor::getUpperPatternIndex(int32_t& index) {
    AElement* root = combination();
    index = root == nullptr ? -1 : root->getChildCount() - 1;
    return true;
}

bool CUsp2003Processor::getVisualStitchSnapshot(int32_t pattern, int32_t segment,
                                                MSBI::CSewCombinationStitches* snapshot,
                                                const std::vector<double>* allowedRangesX, bool* inRange, int32_t a6,
                                                int32_t a7) {
    if (snapshot == nullptr) return false;
    // The processor takes the range boundaries as a parameter's double-vector value.
    ParameterPtr ranges;
    // Without boundaries the pointer stays null and is passed on that way; an empty vector still
    // creates a parameter.
    if (allowedRangesX != nullptr) {
        ranges = ParameterPtr(new PARI::CParameter(SEW_RANGE_SEWABLE, new PARI::CVariant(*allowedRangesX)));
        // The temp value gets a variant of its own, separate from the one given to the
        // constructor.
        ranges->setTempValue(new PARI::CVariant(*allowedRangesX));
    }
    return itsIProcessor->getVisualStitchSnapshot(pattern, segment, *snapshot, ranges, inRange, a6, a7);
}

// Climbs from the pattern through its owners, so a mode property set on an enclosing element
// counts for the pattern too. Presence is enough; the value is not read, so a property that is
// present but switched off also gives true.
bool CUsp2003Processor::hasLengthMeasuringMode(int32_t pattern) {
    AElement* found = pattern >= 0 ? element(pattern, -1, -1) : nullptr;
    if (found == nullptr) return false;
    for (AElement* e = found; e != nullptr; e = e->getOwner()) {
        for (int32_t id :
             {SEW_MM_COUNTER_IS_ACTIVE, SEW_STITCH_COUNTER_IS_ACTIVE, SEW_LMS_IS_ACTIVE, SEW_MANUAL_IS_ACTIVE}) {
            if (e->hasProperty(id)) return true;
        }
    }
    return false;
}

bool CUsp2003Processor::hasOrientation(bool currentPatternOnly) {
    AElement* root = combination();
    if (root == nullptr) return false;
    // A turned combination settles the answer for both modes, before any pattern is looked at.
    if (isTurned(root->getProperty(SEW_COMBINATION_ORIENTATION_ANGLE))) return true;
    if (currentPatternOnly) {
        int32_t pattern = -1;
        int32_t segment = -1;
        int32_t action = -1;
        getIteratorPosition(pattern, segment, action);
        // A negative index is turned into null, which gives false; element would otherwise hand
        // over the combination to be tested as if it were a pattern.
        return patternHasOrientation(pattern >= 0 ? element(pattern, -1, -1) : nullptr);
    }
    for (int32_t i = 0; i < root->getChildCount(); ++i) {
        if (patternHasOrientation(root->getChild(i))) return true;
    }
    return false;
}

bool CUsp2003Processor::isAtSecondActionOfFirstSegment() {
    return itsIProcessor->getCommandIterator().isSecondActionOfFirstSegment();
}

// The three outputs are written even when the result is false. True vouches only for the pattern
// index; segment and action may still be negative.
bool CUsp2003Processor::isCurrentPositionValid(int32_t& pattern, int32_t& segment, int32_t& action) {
    getIteratorPosition(pattern, segment, action);
    return itsIProcessor->isProcessed() && pattern >= 0;
}

bool CUsp2003Processor::isProcessed() { return itsIProcessor->isProcessed(); }
bool CUsp2003Processor::isSidewayMotion() { return itsIProcessor->hasSidewayMotion(); }
bool CUsp2003Processor::isStitchModified() { return itsIProcessor->hasStitchModifiers(); }
bool CUsp2003Processor::process(bool flag) { return itsIProcessor->process(flag); }
void CUsp2003Processor::reset() { itsIProcessor->reset(); }

bool CUsp2003Processor::rewind(int32_t pattern, int32_t segment, int32_t action, bool) {
    // The order matters: the processor is not asked to move before processing has been done. The
    // last flag is ignored.
    return itsIProcessor->isProcessed() && itsIProcessor->rewind(pattern, segment, action);
}

bool CUsp2003Processor::setControlInputRange(ParameterPtr parameter, bool notify, bool update, bool force) {
    return itsIProcessor->setControlInputRange(parameter, notify, update, force);
}
bool CUsp2003Processor::setControlInputRange(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action,
                                             bool notify, bool update, bool force) {
    return itsIProcessor->setControlInputRange(parameter, pattern, segment, action, notify, update, force);
}
bool CUsp2003Processor::setControlLinkValue(ParameterPtr parameter, bool notify, bool update, bool force, bool toTemp) {
    return itsIProcessor->setControlLinkValue(parameter, notify, update, force, toTemp);
}
bool CUsp2003Processor::setControlLinkValue(ParameterPtr parameter, int32_t pattern, int32_t segment, int32_t action,
                                            bool notify, bool update, bool force, bool toTemp) {
    return itsIProcessor->setControlLinkValue(parameter, pattern, segment, action, notify, update, force, toTemp);
}

// Goes to the CProcessor class and not to itsIProcessor, so the flag is not a setting of this one
// processor object.
void CUsp2003Processor::setGlobalProcessingFlag(bool flag) { CProcessor::setGlobalProcessingFlag(flag); }
void CUsp2003Processor::setUp(bool flag) { itsIProcessor->setUp(flag); }
void CUsp2003Processor::setupSegment(int32_t pattern, int32_t segment) {
    // A segment measured in length-control mode 5 finishes its recording.
    if (pattern < 0 || segment < 0) return;
    // Despite its name the call is made for its effect, and the result is dropped; removing it as
    // an unused query would skip the step described above. The negative-index test matters because
    // element would otherwise return a pattern or the combination.
    if (AElement* found = element(pattern, segment, -1)) found->isSpecialSegment();
}

}  // namespace USP
