/*
 * Rebuilds patterns from the loaded actions of their segments so that the length along the feed
 * follows the size factor. execute sets the feed limits, undoes a pattern's mirroring, lets
 * elongateAccordingDensity go through the segments and then mirrors again. The satin path turns
 * the loaded steps into absolute positions on a copy, derives a stitch count from length and
 * density and gets the side position of a new stitch from interpolateX. The straight path restores
 * the loaded actions and scales and splits them in place; it reads the feed limits, so they must
 * be set first.
 */
#include "usp/cswceditorelongationanddensity.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "bti/numericfunctions.h"
#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "tcsi/ctracescopetimer.h"
#include "usp/celementtreeeditor.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/cuspmanager.h"
#include "usp/iuspprocessor.h"
#include "usp/uspengine.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr const char* kDensitySource = "cswceditorelongationanddensity";
// These values choose the rebuild. A segment without a style is treated as straight; one with any
// other value gets no rebuild and does not count as a failure.
constexpr int32_t kDensitySatin = 1;
constexpr int32_t kDensityStraight = 2;

double roundedTo(double value, double step) {
    BTI::roundToStep(value, step);
    return value;
}

// Null for a segment that is null or not a CSegment, as dynamic_cast yields null for both.
// loadedCount answers 0 in the same cases, so check the count before using a result.
AElement* loadedAt(AElement* segment, int32_t index) {
    CSegment* s = dynamic_cast<CSegment*>(segment);
    return s != nullptr ? s->getMasterAction(index) : nullptr;
}

int32_t loadedCount(AElement* segment) {
    CSegment* s = dynamic_cast<CSegment*>(segment);
    return s != nullptr ? s->getMasterActionCount() : 0;
}

void traceSkipped(AElement* segment, int32_t pattern, int32_t segmentIndex) {
    std::string title;
    if (segment != nullptr) segment->getHierarchyTitle(title);
    trace(TCSI::TL_WARNING, "CSwcEditorElongationAndDensity: segment " + std::to_string(segmentIndex) + " of pattern " +
                                std::to_string(pattern) + " " + title +
                                " has fewer than two actions or is missing - not elongated");
}

}  // namespace

CSwcEditorElongationAndDensity::CSwcEditorElongationAndDensity(CSwcCombinationSupplier* supplier,
                                                               IStitchManager* stitchManager)
    : CSwcEditor(supplier, stitchManager) {}

bool CSwcEditorElongationAndDensity::execute(int32_t patternIndex) {
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, " =========>  CSwcEditorElongation::execute()  aufgerufen  *******");
    TCSI::CTraceScopeTimer timer(timeTrace.source(), TCSI::TL_INFO, 4, "USP::CSwcEditorStitchDensity::execute()");
    CProcessor* processor = CUspManager::instance()->getProcessor();
    if (treeEditor() == nullptr || processor == nullptr) return false;
    // The limits are members and outlive this call, so both branches write them; otherwise a later
    // run could still work with the range of an earlier one.
    ParameterPtr range = processor->getControlInputParameter(SEW_MACHINE_RANGE_Y);
    if (hasValue(range) && range->getMinValue() != nullptr && range->getMaxValue() != nullptr)
        setFeedLimits(range->getMinValue()->asDouble(), range->getMaxValue()->asDouble());
    else
        setFeedLimits(-5.0, 5.0);
    ElementPtr combination = editedCombination();
    TQX_CHECK_AS(!combination.isNull(), kDensitySource);
    bool ok = true;
    for (int32_t i = 0; i < combination->getChildCount(); ++i) {
        if (patternIndex >= 0 && i != patternIndex) continue;
        AElement* pattern = combination->getChild(i);
        if (pattern == nullptr) continue;
        const bool mirrored = boolOf(controlInputOf(pattern, SEW_PATTERN_MIRROR_VERTICAL), false);
        // The largest coordinate differences of the pattern and its segments are found again after the rebuild.
        pattern->setCalculatedLength(-1.0F);
        for (int32_t f = 0; f < pattern->getChildCount(); ++f)
            if (AElement* segment = pattern->getChild(f)) segment->setCalculatedLength(-1.0F);
        // The rebuild works on the unmirrored pattern. The second call after it restores the
        // mirroring, so both need the same condition and the same arguments, and nothing may leave
        // the loop body between them.
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
        {
            TCSI::CTraceScopeTimer patternTimer(timeTrace.source(), TCSI::TL_INFO, 4,
                                                "USP::CSwcEditorStitchDensity::execute()     ein Pattern elongieren ");
            ok = elongateAccordingDensity(pattern, i) && ok;
        }
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
        if (ParameterPtr size = controlInputOf(pattern, SEW_ELONGATION_SIZE_FACTOR); hasValue(size))
            pattern->setLocalScaleX(doubleOf(size, 1.0));
        if (ParameterPtr density = controlInputOf(pattern, SEW_STITCH_DENSITY); hasValue(density))
            pattern->setStitchDensity(doubleOf(density, 0.3));
    }
    return ok;
}

bool CSwcEditorElongationAndDensity::elongateAccordingDensity(AElement* pattern, int32_t patternIndex) {
    if (pattern == nullptr) return true;
    ParameterPtr size = pattern->getProperty(SEW_ELONGATION_SIZE_FACTOR);
    if (size.isNull()) return true;
    double factor = doubleOf(size, 1.0);
    float density = 0.3F;
    if (ParameterPtr d = pattern->getProperty(SEW_STITCH_DENSITY); !d.isNull())
        density = static_cast<float>(doubleOf(d, 0.3));
    bool ok = true;
    const int32_t segments = pattern->getChildCount();
    const bool finalize = hasValue(pattern->getProperty(SEW_FINALIZE_PATTERN));
    const bool reverseLast = finalize && !boolOf(pattern->getProperty(SEW_FINALIZE_PATTERN), true);
    for (int32_t f = 0; f < segments; ++f) {
        ElementPtr segment = getSegment(patternIndex, f);
        double nextX = 0.0;
        AElement* reference = nullptr;
        // Here the last segment does not lead back to the first one, so its own last action with X
        // negated serves as the reference. The negated X is stored in the action itself, not just
        // in nextX. An empty or missing segment leaves nextX at 0.
        if (reverseLast && f == segments - 1) {
            if (!segment.isNull() && segment->getChildCount() > 0) {
                reference = segment->getChild(segment->getChildCount() - 1);
                reference->setX(static_cast<float>(-reference->getX()));
            }
        } else {
            AElement* next = pattern->getChild(f + 1 < segments ? f + 1 : 0);
            reference = next != nullptr ? next->getChild(0) : nullptr;
        }
        if (reference != nullptr) nextX = reference->getX();
        if (segment.isNull()) {
            traceSkipped(nullptr, patternIndex, f);
            ok = false;
            continue;
        }
        const int32_t style = longOf(segment->findProperty(SEW_ELONGATION_STYLE), kDensityStraight);
        ElementPtr treeSegment = getSegment(patternIndex, f);
        if (treeSegment.isNull()) return false;
        // Rounding comes before the straight style cuts the factor to a whole number, where a
        // value such as 1.99999 would otherwise count as 1.
        factor = roundedTo(factor, 0.001);
        if (style == kDensitySatin)
            ok = elongateAccordingSatinStyle(segment.get(), static_cast<float>(factor), f, patternIndex, density, nextX,
                                             treeSegment) &&
                 ok;
        else if (style == kDensityStraight)
            ok = elongateAccordingStraightStyle(segment.get(), static_cast<float>(factor), f, patternIndex, nextX,
                                                treeSegment) &&
                 ok;
    }
    return ok;
}

// Restores the loaded actions, then replaces the stitches from index 1 on by equal parts whose
// feeds add up to factor times the original feed. Action 0 is the start and is not scaled.
bool CSwcEditorElongationAndDensity::elongateAccordingStraightStyle(AElement* segment, float factor,
                                                                    int32_t segmentIndex, int32_t patternIndex, double,
                                                                    const ElementPtr& treeSegment) {
    if (segment == nullptr || segment->getChildCount() < 2) {
        traceSkipped(segment, patternIndex, segmentIndex);
        return false;
    }
    bool ok = true;
    const int32_t p = patternIndex;
    const int32_t s = segmentIndex;
    // Rebuild from the loaded actions (none kept: the present actions stay).
    const int32_t loaded = loadedCount(segment);
    const int32_t present = segment->getChildCount();
    if (loaded >= 2 && present > 2) {
        for (int32_t i = 0; i < present; ++i) removeAction(p, s, 0);
        for (int32_t j = 0; j < loaded; ++j) {
            AElement* source = loadedAt(segment, j);
            if (source == nullptr) break;
            ok = insertAction(p, s, j, source->getPropertySet()) && ok;
            ok = setActionPosition(p, s, j, source->getX(), source->getY()) && ok;
        }
    } else if (loaded >= 2) {
        for (int32_t j = 0; j < 2; ++j)
            setActionPosition(p, s, j, loadedAt(segment, j)->getX(), loadedAt(segment, j)->getY());
    }
    int32_t n = treeSegment->getChildCount();
    closeSegmentX(treeSegment, s, p);
    // The X of the next segment's first action is added before the split, so this sideways share
    // is spread over the parts made from the last stitch.
    if (ElementPtr next = getNextSegmentFirstAction(p, s); !next.isNull() && n > 0) {
        AElement* last = treeSegment->getChild(n - 1);
        last->setX(static_cast<float>(last->getX() + next->getX()));
    }
    // The cast drops the fraction, but dy below uses the full factor: 2.5 gives two parts, and a
    // feed of 1 becomes 2.5 / 2 = 1.25 for each of them.
    const int32_t reps = factor > 1.0F ? static_cast<int32_t>(factor) : 1;
    int32_t j = 1;
    while (j < n) {
        AElement* e = treeSegment->getChild(j);
        if (e == nullptr) break;
        if (reps > 1) {
            double dx = std::fabs(e->getX()) > 1e-6 ? e->getX() / reps : 0.0;
            double dy = factor * e->getY() / reps;
            int32_t extra = 0;
            // One more part brings the feed back towards the limits. With limits of -5 and 5,
            // factor 2.5 and feed 5, two parts would need 6.25 each; three parts of 2 * 6.25 / 3,
            // about 4.17, cover the same 12.5.
            if (dy < myFeedLower || dy > myFeedUpper) {
                extra = 1;
                dx = reps * dx / (reps + 1);
                dy = reps * dy / (reps + 1);
            }
            // A pass inserts a copy before the stitch, gives both the same share and steps onto
            // the original again. n grows along, so the outer loop still reaches the last stitch,
            // and its own increment then leaves the finished parts.
            for (int32_t k = 0; k < reps + extra - 1; ++k) {
                ok = insertAction(p, s, j, treeSegment->getChild(j)->getPropertySet()) && ok;
                ++n;
                ok = setActionPosition(p, s, j, dx, dy) && ok;
                ok = setActionPosition(p, s, j + 1, dx, dy) && ok;
                ++j;
            }
        } else {
            const double dx = e->getX();
            const double dy = factor * e->getY();
            if (dy < myFeedLower || dy > myFeedUpper) {
                insertAction(p, s, j, e->getPropertySet());
                setActionPosition(p, s, j, dx / 2, dy / 2);
                setActionPosition(p, s, j + 1, dx / 2, dy / 2);
                ++n;
                ++j;
            } else {
                setActionPosition(p, s, j, dx, dy);
            }
        }
        ++j;
    }
    closeSegmentX(treeSegment, s, p);
    return ok;
}

// Replaces the relative positions from index 1 on by running totals, so it may run once per copy;
// a second pass would sum totals. Feeds of 0, 1 and 1 with factor 2 become 0, 2 and 4. lastY and
// small come from the unscaled last step.
CSwcEditorElongationAndDensity::CAccumulated CSwcEditorElongationAndDensity::accumulateLoadedActions(AElement* copy,
                                                                                                     double factor,
                                                                                                     double nextX) {
    CAccumulated result;
    const int32_t m = loadedCount(copy);
    if (m == 0) return result;
    AElement* first = loadedAt(copy, 0);
    double x = first->getX();
    double y = first->getY();
    result.minX = std::min(0.0, x);
    result.maxX = std::max(0.0, x);
    for (int32_t b = 1; b < m; ++b) {
        AElement* action = loadedAt(copy, b);
        const double stepX = action->getX();
        const double stepY = action->getY();
        x += stepX + (b == m - 1 ? nextX : 0.0);
        y += factor * stepY;
        action->setX(static_cast<float>(x));
        action->setY(static_cast<float>(y));
        result.minX = std::min(result.minX, x);
        result.maxX = std::max(result.maxX, x);
        if (b == m - 1) {
            result.lastY = stepY;
            result.small = -0.05 < stepY && stepY < 0.05;
        }
    }
    result.sumX = x;
    result.sumY = y;
    return result;
}

// Picks two loaded points two indices apart, which lie on the same edge of a zig-zag. If rising
// equals zig they share the parity of i, otherwise they have the other one; in an alternating
// outline that is the edge of larger X while zig is false and of smaller X while it is true. Near
// the end the pair moves back: with 10 actions and rising equal to zig, i = 3 gives 3 and 5, i = 8
// gives 6 and 8, and i = 9 gives 5 and 7.
void CSwcEditorElongationAndDensity::selectInterpolationPoints(bool rising, bool zig, int32_t i, AElement* copy,
                                                               double& x1, double& y1, double& x2, double& y2) {
    const uint32_t n = static_cast<uint32_t>(loadedCount(copy));
    const uint32_t u = static_cast<uint32_t>(i);
    int32_t a = -1;
    int32_t b = -1;
    if (rising == zig) {
        if (i == 0) {
            a = 0;
            b = 2;
        } else if (u <= n - 4) {
            a = i;
            b = i + 2;
        } else if (u == n - 3 || u == n - 2) {
            a = i - 2;
            b = i;
        } else if (u == n - 1) {
            a = i - 4;
            b = i - 2;
        }
    } else {
        if (i == 0) {
            a = 1;
            b = 3;
        } else if (u <= n - 3) {
            a = i - 1;
            b = i + 1;
        } else if (u == n - 2 || u == n - 1) {
            a = i - 3;
            b = i - 1;
        }
    }
    AElement* pa = a >= 0 ? loadedAt(copy, a) : nullptr;
    AElement* pb = b >= 0 ? loadedAt(copy, b) : nullptr;
    x1 = pa != nullptr ? pa->getX() : 0.0;
    y1 = pa != nullptr ? pa->getY() : 0.0;
    x2 = pb != nullptr ? pb->getX() : 0.0;
    y2 = pb != nullptr ? pb->getY() : 0.0;
}

// Searches for the loaded action beyond y, then solves the line through two points of the wanted
// edge. k is the start of the search and receives its end, so calls with growing y continue where
// the last one stopped; start it at 0 for a new segment.
double CSwcEditorElongationAndDensity::interpolateX(double y, double step, bool zig, AElement* copy, int32_t& k) {
    int32_t i = k;
    const int32_t m = loadedCount(copy);
    if (i <= m - 2) {
        do {
            if (AElement* action = loadedAt(copy, i); action != nullptr) {
                const double a = roundedTo(std::fabs(y), 0.05);
                const double b = roundedTo(std::fabs(action->getY()), 0.05);
                if (a < 0.001 || a < b) break;
            }
            ++i;
        } while (i < m - 3);
    }
    k = i;
    int32_t j1 = i;
    int32_t j2 = i + 1;
    // The last action has no follower, so its predecessor is used for the comparison; rising still
    // means that the neighbour has the larger X.
    if (i >= m - 1) {
        j1 = m - 1;
        j2 = m - 2;
    }
    AElement* a1 = loadedAt(copy, j1);
    AElement* a2 = loadedAt(copy, j2);
    const bool rising = a1 != nullptr && a2 != nullptr && a2->getX() > a1->getX();
    double x1 = 0.0;
    double y1 = 0.0;
    double x2 = 0.0;
    double y2 = 0.0;
    selectInterpolationPoints(rising, zig, i, copy, x1, y1, x2, y2);
    return solveLineForX(y, step, x1, x2, y1, y2);
}

// Adjusts the number of actions to the stretched length, then sets them one after another, each X
// relative to the one before. The outline is accumulated on a deep copy because that overwrites
// the loaded positions, which a later run starts from.
bool CSwcEditorElongationAndDensity::elongateAccordingSatinStyle(AElement* segment, float factor, int32_t segmentIndex,
                                                                 int32_t patternIndex, float density, double nextX,
                                                                 const ElementPtr& treeSegment) {
    const int32_t p = patternIndex;
    const int32_t s = segmentIndex;
    ElementPtr copy(treeSegment->makeDeepCopy());
    const int32_t m = loadedCount(copy.get());
    if (m < 2) {
        traceSkipped(segment, p, s);
        return false;
    }
    nextX = roundedTo(nextX, 0.001);
    CAccumulated acc = accumulateLoadedActions(copy.get(), factor, nextX);
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING,
              "elongation  CSwcEditorElongationAndDensity::elongateAccordingSatinStyle(...)  aElongationFactor = " +
                  std::to_string(factor) + "   offsetY = " + std::to_string(acc.sumY));
    acc.sumX = roundedTo(acc.sumX, 0.001);
    acc.sumY = roundedTo(acc.sumY, 0.001);
    acc.lastY = roundedTo(acc.lastY, 0.001);
    acc.minX = roundedTo(acc.minX, 0.001);
    acc.maxX = roundedTo(acc.maxX, 0.001);
    double d = density;
    if (acc.sumY < 0) d = -d;
    bool zig = m > 2 && loadedAt(copy.get(), 1)->getX() - loadedAt(copy.get(), 0)->getX() < 0;
    AElement* first = treeSegment->getChild(0);
    double curX = first != nullptr ? first->getX() : 0.0;
    PARI::IParameterSet* props = first != nullptr ? first->getPropertySet() : nullptr;

    int32_t stitches = 2;
    // The length over the density distance, rounded to the nearest whole number: 10 at 0.3 gives
    // (10 + 0.15) / 0.3, so 33 stitches. Up to two distances the count stays 2 and d becomes half
    // the length.
    if (2 * std::fabs(d) < std::fabs(acc.sumY)) {
        stitches = static_cast<int32_t>((std::fabs(acc.sumY) + std::fabs(d) / 2) / std::fabs(d));
    } else {
        d = acc.sumY / 2;
        // The stitch length the density leaves goes to the processor's density input.
        if (CProcessor* processor = CUspManager::instance()->getProcessor(); processor != nullptr) {
            ParameterPtr link = processor->getControlInputParameter(SEW_STITCH_DENSITY);
            if (!link.isNull()) {
                ParameterPtr density(link->clone());
                density->setTempFloat(static_cast<float>(d));
                if (IUspProcessor* wrapper = getUspProcessor(); wrapper != nullptr)
                    wrapper->setControlLinkValue(density, true, true, false, true);
            }
        }
    }
    // The count must be odd or even like the loaded one, or the zig-zag would end on the other
    // edge. Five loaded actions make four stitches, so 33 becomes 34.
    if ((m - 1) % 2 != stitches % 2) ++stitches;
    const int32_t original = stitches;
    // A last stitch with almost no feed gets no share of the length: of 34 stitches 33 carry it,
    // and a length of 10 gives a step of 10 / 33. original keeps the full count.
    if (acc.small) --stitches;
    const double step = acc.sumY / stitches;

    // Leaves original stitches plus the starting action: 6 actions and an original of 34 need 29
    // insertions. Index 1 is used because action 0 must stay, as props belongs to it.
    int32_t diff = original - (treeSegment->getChildCount() - 1);
    for (; diff < 0; ++diff) removeAction(p, s, 1);
    for (; diff > 0; --diff) insertAction(p, s, 1, props);

    bool ok = true;
    int32_t i = 1;
    double y = 0.0;
    int32_t k = 0;
    bool done = false;
    while (!done && std::fabs(acc.sumY) > std::fabs(y)) {
        const double x = std::clamp(interpolateX(y, step, zig, copy.get(), k), acc.minX, acc.maxX);
        const double dx = x - curX;
        curX = x;
        double dy = step;
        // Reaching the last action ends the loop even if the summed steps are still a hair short
        // of sumY, so no index past the segment is set.
        if (i >= treeSegment->getChildCount() - 1) {
            done = true;
            if (acc.small) dy = 0.0;
        }
        ok = setActionPosition(p, s, i, dx, dy) && ok;
        y += step;
        zig = !zig;
        ++i;
    }
    closeSegmentX(treeSegment, s, p);
    return ok;
}

}  // namespace USP
