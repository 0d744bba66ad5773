/*
 * Resolves a position made of combination, pattern, segment and action numbers to an element, and
 * moves that position through the tree. Lookups by number go through getElementAt(), which answers
 * from the found_ entries or calls findElementAt() to walk down from the root. The sibling steps
 * probe the neighbour first and change the numbers only if it exists. next() and previous()
 * combine these steps into a walk over several levels. Comparisons need both pointers to share a
 * root and to resolve to an element.
 */
#include "usp/celementpointer.h"

#include <cstdint>
#include <tuple>

#include "seri/attributes.h"
#include "usp/aelement.h"

namespace USP {

namespace {

// Gives -1 for null and for an element without children, the same value that marks a number as not
// set.
int32_t lastIndex(AElement* element) { return element != nullptr ? element->getChildCount() - 1 : -1; }

}  // namespace

CElementPointer::CElementPointer(AElement* root, bool cyclic) : cyclic_(cyclic), root_(root) {}

// The members first take their defaults from the header, then the assignment copies the position.
// objectId_ therefore stays 0 in the copy.
CElementPointer::CElementPointer(const CElementPointer& other) : SERI::IComplexType() { *this = other; }

// objectId_ is left out, so the target keeps its own id. The found_ entries may be copied because
// each records the root and generation it was found under.
CElementPointer& CElementPointer::operator=(const CElementPointer& other) {
    root_ = other.root_;
    cyclic_ = other.cyclic_;
    combinationNumber_ = other.combinationNumber_;
    patternNumber_ = other.patternNumber_;
    segmentNumber_ = other.segmentNumber_;
    actionNumber_ = other.actionNumber_;
    found_[0] = other.found_[0];
    found_[1] = other.found_[1];
    return *this;
}

// The root and the cyclic flag are not streamed. A pointer read into a fresh object resolves to
// null until setCombination() gives it a tree.
void CElementPointer::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CombinationNumber", combinationNumber_);
    SERI::addAttribute(context, "PatternNumber", patternNumber_);
    SERI::addAttribute(context, "SegmentNumber", segmentNumber_);
    SERI::addAttribute(context, "ActionNumber", actionNumber_);
}

// Combination number -1 alone makes each lookup give null. The root and the cyclic flag stay, so
// the pointer can be used again.
void CElementPointer::invalidate() { combinationNumber_ = patternNumber_ = segmentNumber_ = actionNumber_ = -1; }

AElement* CElementPointer::reset() {
    combinationNumber_ = root_ != nullptr ? 0 : -1;
    segmentNumber_ = -1;
    actionNumber_ = -1;
    return getElement();
}

// Stores the numbers without checking them. If no such element exists the result is null, but the
// position has moved there all the same.
AElement* CElementPointer::setIndices(int32_t pattern, int32_t segment, int32_t action) {
    combinationNumber_ = 0;
    patternNumber_ = pattern;
    segmentNumber_ = segment;
    actionNumber_ = action;
    return getElementAt(pattern, segment, action);
}

// With a null argument, or an element that cannot tell its position, the pointer stays as it was.
// The root must be that of the element's own tree, because the numbers are resolved against it
// later.
void CElementPointer::setElement(AElement* root, AElement* element) {
    if (root == nullptr || element == nullptr) return;
    int32_t p = -1;
    int32_t s = -1;
    int32_t a = -1;
    if (!element->getElementPosition(p, s, a)) return;
    root_ = root;
    invalidate();
    setIndices(p, s, a);
}

// The slow path behind getElementAt(): it walks down from the root and records the answer, null
// included. A number set below an unset one, such as (-1, 2, -1) or (3, -1, 0), names no element
// and gives null.
AElement* CElementPointer::findElementAt(int32_t pattern, int32_t segment, int32_t action) const {
    if (root_ == nullptr || combinationNumber_ < 0) return nullptr;
    if (pattern < 0) return segment < 0 && action < 0 ? root_ : nullptr;
    // Read before the walk: a change during it leaves the answer stale.
    const uint32_t generation = AElement::getTreeGeneration();
    AElement* found = nullptr;
    // An action of the segment last found: that segment holds it.
    if (const CFound& above = found_[1]; action >= 0 && segment >= 0 && above.generation == generation &&
                                         above.root == root_ && above.pattern == pattern && above.segment == segment &&
                                         above.action < 0) {
        // Saves two steps of the walk. With (2, 1, -1) in found_[1], a request for (2, 1, 5) needs
        // just one getChild() call.
        found = above.element != nullptr ? above.element->getChild(action) : nullptr;
    } else if (AElement* p = root_->getChild(pattern); p != nullptr) {
        if (segment < 0) {
            found = action < 0 ? p : nullptr;
        } else if (AElement* s = p->getChild(segment); s == nullptr || action < 0) {
            // Covers two cases: the segment is missing, so the answer is null, or the segment
            // itself was asked for.
            found = s;
        } else {
            found = s->getChild(action);
        }
    }
    // Actions go to entry 0, everything above them to entry 1. Stepping through the actions of a
    // segment thus never pushes out the segment that the shortcut above relies on.
    found_[action >= 0 ? 0 : 1] = CFound{root_, pattern, segment, action, generation, found};
    return found;
}

AElement* CElementPointer::getAction() const {
    AElement* s = getSegment();
    return s != nullptr ? s->getChild(actionNumber_) : nullptr;
}

// Goes by the numbers alone and does not test whether the current element itself exists.
AElement* CElementPointer::getParent() const {
    if (root_ == nullptr || combinationNumber_ < 0) return nullptr;
    if (actionNumber_ >= 0) return getSegment();
    if (segmentNumber_ >= 0) return getPattern();
    if (patternNumber_ >= 0) return root_;
    return nullptr;
}

// Lists the elements from the current one upwards, following owners. The stop element is excluded;
// if it is null or not among the owners, the path runs up to the topmost owner.
void CElementPointer::getPath(std::vector<AElement*>& path, const AElement* stop) const {
    path.clear();
    for (AElement* e = getElement(); e != nullptr && e != stop; e = e->getOwner()) path.push_back(e);
}

void CElementPointer::getPath(std::vector<AElement*>& path, const CElementPointer& stop) const {
    getPath(path, stop.getElement());
}

// Compares level by level and returns the deepest element on which both agree, moving neither
// pointer. For (2, 3, 1) and (2, 3, 4) that is segment (2, 3); for (2, 3, 1) and (0, 3, 1) it is
// the root, as equal segment numbers mean nothing under different patterns.
AElement* CElementPointer::getCommonAncestor(const CElementPointer& other) const {
    if (root_ != other.root_ || combinationNumber_ < 0 || combinationNumber_ != other.combinationNumber_)
        return nullptr;
    if (patternNumber_ >= 0 && patternNumber_ == other.patternNumber_) {
        if (segmentNumber_ >= 0 && segmentNumber_ == other.segmentNumber_) {
            if (actionNumber_ >= 0 && actionNumber_ == other.actionNumber_) return getAction();
            return getSegment();
        }
        return getPattern();
    }
    return root_;
}

// Moves this pointer up to the shared element by clearing the numbers from the first difference
// down: (1, 2, 5) against (1, 3, 0) becomes (1, -1, -1). A different root invalidates the pointer,
// while a different combination number gives null and leaves it unchanged.
AElement* CElementPointer::reduceToCommonAncestor(const CElementPointer& other) {
    if (root_ != other.root_) {
        invalidate();
        return nullptr;
    }
    if (combinationNumber_ != other.combinationNumber_) return nullptr;
    if (patternNumber_ != other.patternNumber_) {
        patternNumber_ = segmentNumber_ = actionNumber_ = -1;
        return root_;
    }
    if (segmentNumber_ != other.segmentNumber_) {
        segmentNumber_ = actionNumber_ = -1;
        return getPattern();
    }
    if (actionNumber_ != other.actionNumber_) {
        actionNumber_ = -1;
        return getSegment();
    }
    return getAction();
}

// Gives null without moving when the pointer is on the root or resolves to nothing.
AElement* CElementPointer::goToParent() {
    if (getElement() == nullptr) return nullptr;
    if (actionNumber_ >= 0) return goToSegment();
    if (segmentNumber_ >= 0) return goToPattern();
    if (patternNumber_ >= 0) {
        patternNumber_ = segmentNumber_ = actionNumber_ = -1;
        return root_;
    }
    return nullptr;
}

// Clears the lower numbers only if the pattern exists, so a failed call keeps the position.
// goToSegment() works the same way.
AElement* CElementPointer::goToPattern() {
    AElement* p = getPattern();
    if (p != nullptr) segmentNumber_ = actionNumber_ = -1;
    return p;
}

AElement* CElementPointer::goToSegment() {
    AElement* s = getSegment();
    if (s != nullptr) actionNumber_ = -1;
    return s;
}

// Relies on element types having larger values the deeper the level. An element already at or
// above the wanted level is returned without a move.
AElement* CElementPointer::goUpToLevel(int32_t level) {
    AElement* e = getElement();
    while (e != nullptr && e->getType() > level) e = goToParent();
    return e;
}

// The numbers move even if there is no child: on an empty pattern (2, -1, -1) the result is null
// and the position is (2, 0, -1). next() continues from there, so a change here affects it. On an
// action nothing moves.
AElement* CElementPointer::goToFirstChild() {
    if (root_ == nullptr || getElement() == nullptr || actionNumber_ >= 0) return nullptr;
    if (segmentNumber_ >= 0) return setIndices(patternNumber_, segmentNumber_, 0);
    if (patternNumber_ >= 0) return setIndices(patternNumber_, 0, -1);
    if (combinationNumber_ >= 0) return setIndices(0, -1, -1);
    return nullptr;
}

AElement* CElementPointer::goToLastChild() {
    AElement* e = getElement();
    if (root_ == nullptr || e == nullptr || actionNumber_ >= 0) return nullptr;
    const int32_t n = e->getChildCount();
    if (segmentNumber_ >= 0) return setIndices(patternNumber_, segmentNumber_, n - 1);
    if (patternNumber_ >= 0) return setIndices(patternNumber_, n - 1, -1);
    if (combinationNumber_ >= 0) return setIndices(n - 1, -1, -1);
    return nullptr;
}

AElement* CElementPointer::goToLastDescendant() {
    if (getElement() == nullptr) return nullptr;
    while (goToLastChild() != nullptr) {
    }
    return getElement();
}

// Fills in only the numbers that are not set and keeps the others. From (2, -1, -1), where pattern
// 2 has 4 segments and the last of them 3 actions, it goes to (2, 3, 2).
AElement* CElementPointer::goToLastLeaf() {
    if (root_ == nullptr) return nullptr;
    combinationNumber_ = 0;
    if (patternNumber_ < 0) patternNumber_ = lastIndex(root_);
    AElement* p = root_->getChild(patternNumber_);
    if (p == nullptr) return nullptr;
    if (segmentNumber_ < 0) segmentNumber_ = lastIndex(p);
    AElement* s = p->getChild(segmentNumber_);
    if (s == nullptr) return nullptr;
    if (actionNumber_ < 0) actionNumber_ = lastIndex(s);
    return s->getChild(actionNumber_);
}

// Follows the last child on each level, after dropping the old position. It stops where a level
// has no children, so an empty last pattern is itself the result, even if earlier patterns have
// segments.
AElement* CElementPointer::goToLast() {
    invalidate();
    if (root_ == nullptr) return nullptr;
    combinationNumber_ = 0;
    AElement* p = root_->getChild(lastIndex(root_));
    if (p != nullptr) {
        patternNumber_ = lastIndex(root_);
        AElement* s = p->getChild(lastIndex(p));
        if (s != nullptr) {
            segmentNumber_ = lastIndex(p);
            if (s->getChildCount() > 0) actionNumber_ = lastIndex(s);
        }
    }
    return getElement();
}

// Starts from the pattern number even when the pointer is on a segment or action: (1, 2, 0) goes
// to (2, -1, -1). At the last pattern the position is kept.
AElement* CElementPointer::nextPattern() {
    if (patternNumber_ < 0 || getElementAt(patternNumber_ + 1, -1, -1) == nullptr) return nullptr;
    return setIndices(patternNumber_ + 1, -1, -1);
}

AElement* CElementPointer::nextSegment() {
    if (patternNumber_ < 0 || segmentNumber_ < 0) return nullptr;
    if (getElementAt(patternNumber_, segmentNumber_ + 1, -1) == nullptr) return nullptr;
    return setIndices(patternNumber_, segmentNumber_ + 1, -1);
}

// Stays within the segment; moving into the following one is left to next().
AElement* CElementPointer::nextAction() {
    if (patternNumber_ < 0 || segmentNumber_ < 0 || actionNumber_ < 0) return nullptr;
    AElement* next = getElementAt(patternNumber_, segmentNumber_, actionNumber_ + 1);
    if (next == nullptr) return nullptr;
    // As setIndices, which would find the same action again.
    combinationNumber_ = 0;
    ++actionNumber_;
    return next;
}

AElement* CElementPointer::previousPattern() {
    if (patternNumber_ <= 0 || getElementAt(patternNumber_ - 1, -1, -1) == nullptr) return nullptr;
    return setIndices(patternNumber_ - 1, -1, -1);
}

// Number 0 is refused at once, since subtracting 1 would give -1, which means not set and would
// address the pattern. The other two backward steps do the same.
AElement* CElementPointer::previousSegment() {
    if (patternNumber_ < 0 || segmentNumber_ <= 0) return nullptr;
    if (getElementAt(patternNumber_, segmentNumber_ - 1, -1) == nullptr) return nullptr;
    return setIndices(patternNumber_, segmentNumber_ - 1, -1);
}

AElement* CElementPointer::previousAction() {
    if (patternNumber_ < 0 || segmentNumber_ < 0 || actionNumber_ <= 0) return nullptr;
    if (getElementAt(patternNumber_, segmentNumber_, actionNumber_ - 1) == nullptr) return nullptr;
    return setIndices(patternNumber_, segmentNumber_, actionNumber_ - 1);
}

// Moves among the children of one parent only. The root has no siblings and gives null.
AElement* CElementPointer::nextSibling() {
    AElement* e = getElement();
    if (e == nullptr) return nullptr;
    switch (e->getType()) {
        case AElement::PATTERN:
            return nextPattern();
        case AElement::SEGMENT:
            return nextSegment();
        case AElement::ACTION:
            return nextAction();
        default:
            return nullptr;
    }
}

AElement* CElementPointer::previousSibling() {
    AElement* e = getElement();
    if (e == nullptr) return nullptr;
    switch (e->getType()) {
        case AElement::PATTERN:
            return previousPattern();
        case AElement::SEGMENT:
            return previousSegment();
        case AElement::ACTION:
            return previousAction();
        default:
            return nullptr;
    }
}

// Tries the children first, then the following action, segment and pattern, so each element comes
// before its descendants.
AElement* CElementPointer::next() {
    if (root_ == nullptr) {
        invalidate();
        return nullptr;
    }
    if (combinationNumber_ == -1) return reset();
    AElement* e = goToFirstChild();
    // Works on the numbers goToFirstChild() may have left on a missing child. For an empty segment
    // (0, 1, -1) they are now (0, 1, 0); nextAction() finds no (0, 1, 1), and nextSegment() moves
    // on to (0, 2, -1).
    if (e == nullptr) e = nextAction();
    if (e == nullptr) e = nextSegment();
    if (e == nullptr) e = nextPattern();
    if (e != nullptr) return e;
    if (cyclic_) return reset();
    // Ends a non-cyclic walk with all numbers unset, so a further call begins again at the root.
    invalidate();
    return nullptr;
}

AElement* CElementPointer::previous() {
    if (root_ == nullptr) {
        invalidate();
        return nullptr;
    }
    if (getAction() != nullptr && actionNumber_ >= 0) {
        // An action's predecessor is the action before it or, for action 0, the segment that holds
        // it.
        return actionNumber_ == 0 ? goToSegment() : previousAction();
    }
    if (getSegment() != nullptr && segmentNumber_ >= 0 && actionNumber_ < 0) {
        AElement* before = segmentNumber_ > 0 ? getElementAt(patternNumber_, segmentNumber_ - 1, -1) : nullptr;
        // The element before a segment is the last action of the segment before it. From (1, 2,
        // -1), with 3 actions in segment 1, the position becomes (1, 1, 2); if that segment is
        // empty, it is the segment itself.
        if (before != nullptr && before->getChild(0) != nullptr)
            return setIndices(patternNumber_, segmentNumber_ - 1, lastIndex(before));
        if (before != nullptr) return previousSegment();
        return goToPattern();
    }
    if (getPattern() != nullptr && patternNumber_ >= 0 && segmentNumber_ < 0 && actionNumber_ < 0) {
        AElement* before = patternNumber_ > 0 ? root_->getChild(patternNumber_ - 1) : nullptr;
        AElement* first = before != nullptr ? before->getChild(0) : nullptr;
        if (first != nullptr && first->getChild(0) != nullptr) {
            AElement* lastSegment = before->getChild(lastIndex(before));
            const int32_t action = lastSegment->getChildCount() > 0 ? lastIndex(lastSegment) : -1;
            return setIndices(patternNumber_ - 1, lastIndex(before), action);
        }
        if (first != nullptr) return setIndices(patternNumber_ - 1, lastIndex(before), -1);
        if (before != nullptr) return previousPattern();
        return reset();
    }
    // Reached from the root, and also from a position that resolves to nothing.
    if (cyclic_) return goToLast();
    invalidate();
    return nullptr;
}

// The root counts as first because it has no owner; a position without an element does not.
bool CElementPointer::isFirstSibling() const {
    AElement* e = getElement();
    if (e == nullptr) return false;
    AElement* owner = e->getOwner();
    return owner == nullptr || owner->getChildNumber(e) == 0;
}

// In contrast to isFirstSibling(), a position without an element counts as last.
bool CElementPointer::isLastSibling() const {
    AElement* e = getElement();
    if (e == nullptr || e == root_) return true;
    AElement* owner = e->getOwner();
    return owner == nullptr || owner->getChild(owner->getChildNumber(e) + 1) == nullptr;
}

// Looks only at the element's own siblings: the last action of segment 1 qualifies even if segment
// 2 follows.
bool CElementPointer::isLastLeaf() const {
    AElement* e = getElement();
    return isLastSibling() && e != nullptr && e->getChildCount() == 0;
}

bool CElementPointer::isLastBranch() const {
    AElement* e = getElement();
    if (root_ != nullptr && e == nullptr) return true;
    return isLastSibling() && e != nullptr && e->getChildCount() > 0;
}

bool CElementPointer::hasNext() const { return !isLastBranch() && !isLastLeaf(); }

bool CElementPointer::comparable(const CElementPointer& other) const {
    return root_ != nullptr && root_ == other.root_ && getElement() != nullptr && other.getElement() != nullptr;
}

// An unset number matches everything below it, so (1, -1, -1) contains (1, 4, 2) and also itself,
// while (1, 4, -1) does not contain (1, -1, -1).
bool CElementPointer::contains(const CElementPointer& other) const {
    if (!comparable(other)) return false;
    auto matches = [](int32_t mine, int32_t theirs) { return mine == -1 || mine == theirs; };
    return matches(combinationNumber_, other.combinationNumber_) && matches(patternNumber_, other.patternNumber_) &&
           matches(segmentNumber_, other.segmentNumber_) && matches(actionNumber_, other.actionNumber_);
}

// A pointer that resolves to no element is equal to nothing, not even to itself.
bool CElementPointer::operator==(const CElementPointer& other) const {
    return comparable(other) && getElement() == other.getElement();
}

// Compares pattern, then segment, then action. Since -1 sorts before 0, a parent precedes its
// children: (1, -1, -1) < (1, 0, -1) < (1, 0, 3) < (1, 1, -1). Pointers that are not comparable
// give false both here and in operator>.
bool CElementPointer::operator<(const CElementPointer& other) const {
    return comparable(other) && std::tie(patternNumber_, segmentNumber_, actionNumber_) <
                                    std::tie(other.patternNumber_, other.segmentNumber_, other.actionNumber_);
}

bool CElementPointer::operator>(const CElementPointer& other) const {
    return comparable(other) && std::tie(patternNumber_, segmentNumber_, actionNumber_) >
                                    std::tie(other.patternNumber_, other.segmentNumber_, other.actionNumber_);
}

}  // namespace USP
