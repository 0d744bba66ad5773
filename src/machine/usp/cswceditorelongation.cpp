/*
 * Stretches patterns by a whole factor, inserting flagged actions into their segments and sharing
 * the X movement among them. execute() visits each pattern of the edited combination and skips
 * those whose segments already record the wanted factor. For the others, elongatePattern() first
 * takes out the flagged actions and then inserts new ones according to the segment's style,
 * straight or satin. The action flag is what ties these steps together: removal and verification
 * recognise inserted actions by nothing else.
 */
#include "usp/cswceditorelongation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "fatal/assertionfailed.h"
#include "usp/celementtreeeditor.h"
#include "usp/csegment.h"
#include "usp/uspparamids.h"
#include "usp/usptrace.h"

namespace USP {

namespace {

constexpr const char* kElongationSource = "cswceditorelongation";
constexpr int32_t kMinElongationFactor = 1;
constexpr int32_t kMaxElongationFactor = 5;
constexpr int32_t kSatinStyle = 1;
constexpr int32_t kStraightStyle = 2;

CSegment* segmentOf(AElement* element) { return dynamic_cast<CSegment*>(element); }

// An element that is not a CSegment reports 1, and setAppliedFactor() ignores it, so with a higher
// factor isElongated() stays false for its pattern.
int32_t appliedFactorOf(AElement* segment) {
    CSegment* s = segmentOf(segment);
    return s != nullptr ? s->getElongationFactor() : 1;
}

void setAppliedFactor(AElement* segment, int32_t factor) {
    if (CSegment* s = segmentOf(segment); s != nullptr) s->setElongationFactor(factor);
}

}  // namespace

// A missing pattern or property gives 1, and other values are limited to 1 to 5, so 0 becomes 1
// and 9 becomes 5. isElongated() compares against this limited value, the same one that gets
// recorded.
int32_t CSwcEditorElongation::factorOf(AElement* pattern) {
    const int32_t factor = pattern != nullptr ? longOf(pattern->findProperty(SEW_ELONGATION_FACTOR), 1) : 1;
    return std::clamp(factor, kMinElongationFactor, kMaxElongationFactor);
}

// Also called with a null segment on purpose, so that a missing segment is traced and reported as
// a failure in one place.
bool CSwcEditorElongation::usableSegment(AElement* segment, int32_t pattern, int32_t segmentIndex) {
    if (segment != nullptr && segment->getChildCount() >= 2) return true;
    std::string title;
    if (segment != nullptr) segment->getHierarchyTitle(title);
    trace(TCSI::TL_WARNING, "CSwcEditorElongation: segment " + std::to_string(segmentIndex) + " of pattern " +
                                std::to_string(pattern) + " " + title +
                                " has fewer than two actions or is missing - not elongated");
    return false;
}

bool CSwcEditorElongation::execute() {
    if (trace.isEnabled(TCSI::TL_INFO))
        trace(TCSI::TL_INFO, TCSI::TC_PROCESSING, " =========>  CSwcEditorElongation::execute()  aufgerufen  *******");
    if (treeEditor() == nullptr) return false;
    ElementPtr combination = editedCombination();
    TQX_CHECK_AS(!combination.isNull(), kElongationSource);
    bool ok = true;
    for (int32_t i = 0; i < combination->getChildCount(); ++i) {
        AElement* pattern = combination->getChild(i);
        if (pattern == nullptr) continue;
        const bool mirrored = boolOf(controlInputOf(pattern, SEW_PATTERN_MIRROR_VERTICAL), false);
        // The actions are changed in the unmirrored state. The second call below mirrors the
        // pattern back and has to run even when nothing was elongated.
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
        // The call stands before ok so that it still runs after an earlier pattern has failed; the
        // same order is used throughout these methods.
        if (!isElongated(combination, i)) ok = elongatePattern(combination, i) && ok;
        if (mirrored) pattern->mirrorVertical(false, false, 0.0, 0.0);
    }
    return ok;
}

// A missing pattern counts as done, so execute() leaves it alone, while a missing segment makes
// the pattern count as not elongated.
bool CSwcEditorElongation::isElongated(const ElementPtr& combination, int32_t pattern) {
    AElement* p = getPattern(combination, pattern).get();
    if (p == nullptr) return true;
    const int32_t factor = factorOf(p);
    for (int32_t s = 0; s < p->getChildCount(); ++s) {
        AElement* segment = p->getChild(s);
        if (segment == nullptr || appliedFactorOf(segment) != factor) return false;
    }
    return true;
}

bool CSwcEditorElongation::elongatePattern(const ElementPtr& combination, int32_t pattern) {
    // Removal comes first because the factor applies to the original actions. Going from 2 to 3
    // without it would split the halves again and give six parts instead of three.
    bool ok = removeElongation(pattern);
    const int32_t factor = factorOf(getPattern(combination, pattern).get());
    if (factor > 1) ok = elongateSegments(pattern, factor) && ok;
    return ok;
}

bool CSwcEditorElongation::removeElongation(int32_t pattern) {
    ElementPtr p = getPattern(pattern);
    if (p.isNull()) return true;
    bool ok = true;
    for (int32_t s = 0; s < p->getChildCount(); ++s) {
        ElementPtr segment = getSegment(pattern, s);
        if (segment.isNull()) {
            ok = usableSegment(nullptr, pattern, s) && ok;
            continue;
        }
        ok = removeInsertedActions(segment, s, pattern) && ok;
        // 0 lies outside the range 1 to 5, so the segment counts as not elongated until
        // elongateSegments() records a factor.
        setAppliedFactor(segment.get(), 0);
    }
    return ok;
}

bool CSwcEditorElongation::removeInsertedActions(const ElementPtr& segment, int32_t segmentIndex, int32_t pattern) {
    if (segment.isNull()) return false;
    bool ok = true;
    int32_t i = 0;
    int32_t n = segment->getChildCount();
    while (i < n) {
        AElement* action = segment->getChild(i);
        if (action != nullptr && action->getActionFlag()) {
            // Y is read before the removal, while the action still belongs to the segment.
            // Afterwards index i holds the following action, whose Y is reduced by this amount:
            // 2.0 becomes 1.5 if the removed Y was 0.5. i does not advance, so that action is
            // examined next.
            const double y = action->getY();
            removeAction(pattern, segmentIndex, i);
            --n;
            if (AElement* next = segment->getChild(i); next != nullptr)
                ok = setActionPosition(pattern, segmentIndex, i, next->getX(), next->getY() - y) && ok;
        } else {
            ++i;
        }
    }
    closeSegmentX(segment, segmentIndex, pattern);
    return ok;
}

bool CSwcEditorElongation::elongateSegments(int32_t pattern, int32_t factor) {
    ElementPtr p = getPattern(pattern);
    if (p.isNull()) return true;
    bool ok = true;
    for (int32_t s = 0; s < p->getChildCount(); ++s) {
        ElementPtr segment = getSegment(pattern, s);
        if (segment.isNull()) {
            ok = usableSegment(nullptr, pattern, s) && ok;
            continue;
        }
        const int32_t style = longOf(segment->findProperty(SEW_ELONGATION_STYLE), kStraightStyle);
        if (style == kSatinStyle)
            ok = elongateSatinSegment(segment, factor, s, pattern) && ok;
        else if (style == kStraightStyle)
            ok = elongateStraightSegment(segment, factor, s, pattern) && ok;
        // Recorded for other styles and after a failure too, so the next execute() does not start
        // on this segment again.
        setAppliedFactor(segment.get(), factor);
    }
    return ok;
}

bool CSwcEditorElongation::elongateStraightSegment(const ElementPtr& segment, int32_t factor, int32_t segmentIndex,
                                                   int32_t pattern) {
    if (!usableSegment(segment.get(), pattern, segmentIndex)) return false;
    bool ok = true;
    int32_t n = segment->getChildCount();
    closeSegmentX(segment, segmentIndex, pattern);
    if (ElementPtr next = getNextSegmentFirstAction(pattern, segmentIndex); !next.isNull()) {
        // The last action also takes the X of the next segment's first action, so that this
        // movement is included in the split.
        AElement* last = segment->getChild(n - 1);
        last->setX(static_cast<float>(last->getX() + next->getX()));
    }
    int32_t j = 1;
    // Action 0 is not split. n and j grow with each insertion, so new actions are not split again:
    // three actions with factor 2 end as 1 + 2 * 2 = 5.
    while (j < n) {
        AElement* e = segment->getChild(j);
        if (e == nullptr) break;
        // Worked out before the insertions, which overwrite the X of e. With X = 3.0 and factor 3,
        // two actions are added and all three get 1.0, leaving the sum unchanged.
        const double dx = std::fabs(e->getX()) > 1e-6 ? e->getX() / factor : 0.0;
        for (int32_t k = 1; k < factor; ++k) {
            ok = insertAction(pattern, segmentIndex, j, segment->getChild(j)->getPropertySet()) && ok;
            ++n;
            AElement* inserted = segment->getChild(j);
            AElement* following = segment->getChild(j + 1);
            if (inserted != nullptr) ok = setActionPosition(pattern, segmentIndex, j, dx, 2.0 * inserted->getY()) && ok;
            if (following != nullptr)
                ok = setActionPosition(pattern, segmentIndex, j + 1, dx, 2.0 * following->getY()) && ok;
            ++j;
        }
        ++j;
    }
    closeSegmentX(segment, segmentIndex, pattern);
    return ok;
}

bool CSwcEditorElongation::elongateSatinSegment(const ElementPtr& segment, int32_t factor, int32_t segmentIndex,
                                                int32_t pattern) {
    if (!usableSegment(segment.get(), pattern, segmentIndex)) return false;
    bool ok = true;
    int32_t n = segment->getChildCount();
    // The last one or two actions form no complete pair with a successor and get no insertions.
    // span is the number of actions the loop will insert: five actions with factor 3 give tail 2
    // and span (5 - 1 - 2) * 2 = 4. The Y sum of the tail is divided by it and added to each
    // inserted action.
    const int32_t tail = (n - 1) % 2 == 0 ? 2 : 1;
    const int32_t span = (n - 1 - tail) * (factor - 1);
    double avgY = 0.0;
    if (span > 0) {
        double sum = 0.0;
        for (int32_t i = std::max(0, n - tail); i < n; ++i) sum += segment->getChild(i)->getY();
        avgY = sum / span;
    }
    closeSegmentX(segment, segmentIndex, pattern);
    if (ElementPtr next = getNextSegmentFirstAction(pattern, segmentIndex); !next.isNull()) {
        AElement* last = segment->getChild(n - 1);
        last->setX(static_cast<float>(last->getX() + next->getX()));
    }
    auto xAt = [&](int32_t i) {
        AElement* a = segment->getChild(i);
        return a != nullptr ? a->getX() : 0.0;
    };
    int32_t j = 1;
    while (j + 2 < n) {
        // A zig (odd j) and its zag at j + 1.
        AElement* a = segment->getChild(j);
        AElement* b = segment->getChild(j + 1);
        const double xA = a->getX();
        const double yA = a->getY();
        const double xB = b->getX();
        const double yB = b->getY();
        const double dAB = std::fabs(xA + xB) > 1e-6 ? (xA + xB) / factor : 0.0;
        double xC = 0.0;
        // xC is the X of the zig after this pair. If that is the last action, the X of action 0 is
        // added, since the seam continues there.
        if (j + 2 < n - 1) {
            xC = xAt(j + 2);
        } else {
            closeSegmentX(segment, segmentIndex, pattern);
            xC = xAt(j + 2) + xAt(0);
        }
        const double dBC = std::fabs(xB + xC) > 1e-6 ? (xB + xC) / factor : 0.0;
        ++j;
        // New actions go in front of the original zag, which ends up last in the run. With xA = 5,
        // xB = -4, xC = 5 and factor 2, dAB and dBC are 0.5, and the X values become 5, -4.5, 5,
        // -4.5. They still add up to xA + xB = 1.
        for (int32_t k = 1; k < factor; ++k) {
            AElement* e = segment->getChild(j);
            const double ex = e->getX();
            const double ey = e->getY();
            PARI::IParameterSet* properties = e->getPropertySet();
            ok = insertAction(pattern, segmentIndex, j, properties) && ok;
            ok = setActionPosition(pattern, segmentIndex, j, -xA + k * dAB - (k - 1) * dBC, yB + avgY) && ok;
            ++n;
            ++j;
            ok = insertAction(pattern, segmentIndex, j, properties) && ok;
            ok = setActionPosition(pattern, segmentIndex, j, xA - k * dAB + k * dBC, yA + avgY) && ok;
            ++n;
            ++j;
            // Gives the original zag, now two places further on, the position it had before both
            // insertions, because the next round reads it again.
            ok = setActionPosition(pattern, segmentIndex, j, ex, ey) && ok;
        }
        if (AElement* e = segment->getChild(j); e != nullptr)
            ok = setActionPosition(pattern, segmentIndex, j, xB - (factor - 1) * dBC, e->getY()) && ok;
        ++j;
    }
    closeSegmentX(segment, segmentIndex, pattern);
    return ok;
}

bool CSwcEditorElongation::verifyElongation(const ElementPtr& combination, int32_t pattern) {
    AElement* p = getPattern(combination, pattern).get();
    if (p == nullptr) return false;
    const int32_t factor = factorOf(p);
    bool ok = true;
    for (int32_t s = 0; s < p->getChildCount(); ++s) {
        AElement* segment = p->getChild(s);
        if (!usableSegment(segment, pattern, s)) {
            ok = false;
            continue;
        }
        const int32_t n = segment->getChildCount();
        const int32_t style = longOf(segment->findProperty(SEW_ELONGATION_STYLE), kStraightStyle);
        const int32_t from = style == kSatinStyle ? 2 : 1;
        int32_t run = 0;
        // Counts only the unbroken run of flagged actions after the first original one, or after
        // the first zig for satin. With factor 3 a straight segment needs 2 of them (3 = 2 + 1)
        // and a satin segment 4 (2 * 3 = 4 + 2).
        for (int32_t i = from; i <= n - 2; ++i) {
            AElement* action = segment->getChild(i);
            if (action == nullptr || !action->getActionFlag()) break;
            ++run;
        }
        if (style == kSatinStyle && 2 * factor != run + 2) ok = false;
        if (style == kStraightStyle && factor != run + 1) ok = false;
    }
    return ok;
}

}  // namespace USP
