/*
 * Walks stitch nodes in chain order, from a design, a stop layer or a bare node onwards, and edits
 * those chains in place. advance() is the single step behind the walks over nodes; the cursor
 * stands on the node to be handed out next, so nodes linked in behind the one just returned are
 * not visited. splitLongMoves() inserts hidden jumps so that nextWithFlags() can report moves as
 * signed bytes, and removeHiddenStitches() takes hidden nodes out again. The editing methods
 * rewind the iterator before and after their work, so a caller's position is lost.
 */
#include "uepexp/cstitchiterator.h"

#include <array>
#include <cstdlib>
#include <string>

#include "fatal/assertionfailed.h"
#include "uepexp/cdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstoplayer.h"
#include "uepexp/uepexptrace.h"

namespace UEPExp {

namespace {

// The largest move a signed byte holds in both directions; -128 is left out to keep the range
// symmetric.
constexpr int kMaxMove = 127;

// Differences and squares of coordinates in 64 bits: any two 32-bit values are safe.
int64_t trunc(float value) { return CStitchCoord::whole(value); }

// Clearing the flags drops kVisible, which is what lets removeHiddenStitches() find these nodes
// later. Gives null when no node can be allocated.
CStitchCoord* makeHiddenJump(float x, float y) {
    CStitchCoord* node = CStitchCoord::create();
    if (node != nullptr) {
        node->x = x;
        node->y = y;
        node->flags = 0;
        node->function = 1;
    }
    return node;
}

// Where the move from (ax, ay) to (bx, by) is halved: false when it is not
// longer than limit, or when far out the float grid is coarser than the limit
// and there is no nearer point to split at.
bool splitPoint(float ax, float ay, float bx, float by, int limit, float& mx, float& my) {
    const int64_t dx = trunc(bx) - trunc(ax);
    const int64_t dy = trunc(by) - trunc(ay);
    if (std::abs(dx) <= limit && std::abs(dy) <= limit) return false;
    // The halves are cut toward zero: with limit 127 a move from 0 to 300 splits at 150, and each
    // half of 150 splits again at its own middle, giving jumps at 75, 150 and 225.
    mx = ax + static_cast<float>(dx / 2);
    my = ay + static_cast<float>(dy / 2);
    // A middle equal to either end would make the recursion in the callers endless. Between 2^30
    // and 2^31 neighbouring floats lie 128 apart, so a move of 128 has no float at its half.
    return !((mx == ax && my == ay) || (mx == bx && my == by));
}

// Splits the move from a to b (b follows a in the walk) into hidden jumps
// inserted after a; a node that cannot be allocated ends the split.
void splitMove(CStitchCoord* a, const CStitchCoord* b, int limit) {
    float mx = 0.0f;
    float my = 0.0f;
    if (!splitPoint(a->x, a->y, b->x, b->y, limit, mx, my)) return;
    CStitchCoord* middle = makeHiddenJump(mx, my);
    if (middle == nullptr) return;
    // The middle takes over a's old successor rather than b, because b may be the first node of
    // the next stop layer. The jumps then end up at the tail of a's layer.
    middle->next = a->next;
    a->next = middle;
    splitMove(a, middle, limit);
    splitMove(middle, b, limit);
}

// In double: a difference of two coordinates takes 33 bits, the sum of two squares 66.
double squaredDistance(const CStitchCoord* a, const CStitchCoord* b) {
    // The subtraction is done in 64-bit integers and only its result becomes a double, so nearby
    // points far from the origin keep their exact difference.
    const auto dx = static_cast<double>(trunc(a->x) - trunc(b->x));
    const auto dy = static_cast<double>(trunc(a->y) - trunc(b->y));
    return dx * dx + dy * dy;
}

}  // namespace

bool CStitchIterator::CStitchWrapper::isNotJump() {
    return node != nullptr && node->isVisible() && node->function != 1;
}

// The wrapper must hold a node here and in the methods below; only isNotJump() accepts an empty
// one.
int CStitchIterator::CStitchWrapper::getFunction() { return node->function; }

void CStitchIterator::CStitchWrapper::getPosition(float* x, float* y) {
    *x = node->x;
    *y = node->y;
}

bool CStitchIterator::CStitchWrapper::isNotStop() { return node->next == nullptr; }

bool CStitchIterator::CStitchWrapper::isFunction4or5() { return node->function == 4 || node->function == 5; }

CStitchIterator::CStitchIterator(CDesign* start) : startDesign_(start) { reset(); }

CStitchIterator::CStitchIterator(CStopLayer* start) : startLayer_(start) { reset(); }

CStitchIterator::CStitchIterator(CStitchCoord* start) : startNode_(start) { reset(); }

// Rewinds to the start. A first stop layer without nodes makes the whole walk empty, even if later
// layers hold some.
void CStitchIterator::reset() {
    currentDesign_ = startDesign_;
    currentLayer_ = startLayer_;
    cursor_ = startNode_;
    if (startDesign_ != nullptr) {
        currentLayer_ = startDesign_->getFirstStopLayer();
        if (currentLayer_ == nullptr) currentDesign_ = nullptr;
    }
    if (currentLayer_ != nullptr) cursor_ = currentLayer_->getFirstStitch();
    if (cursor_ == nullptr) {
        currentDesign_ = nullptr;
        currentLayer_ = nullptr;
    }
}

// Counts with a second iterator, so this one's position stays as it is; the cost is a full walk
// per call.
int CStitchIterator::getCount() {
    CStitchIterator fresh = startDesign_ != nullptr  ? CStitchIterator(startDesign_)
                            : startLayer_ != nullptr ? CStitchIterator(startLayer_)
                                                     : CStitchIterator(startNode_);
    int count = 0;
    while (fresh.advance() != nullptr) ++count;
    return count;
}

// The result points to the one wrapper inside this iterator. The following call of getCurrent() or
// next() points it at another node, so it must not be kept across calls.
UEPI::IStitchCoord* CStitchIterator::getCurrent() {
    if (cursor_ == nullptr) return nullptr;
    wrapper_.node = cursor_;
    return &wrapper_;
}

UEPI::IStitchCoord* CStitchIterator::next() {
    CStitchCoord* node = advance();
    if (node == nullptr) return nullptr;
    wrapper_.node = node;
    return &wrapper_;
}

CStitchCoord* CStitchIterator::advance() {
    bool crossed = false;
    return advance(crossed);
}

// Returns the node under the cursor and moves on: within the chain, then to the next stop layer,
// then to the next design. crossed tells that the returned node was the last of its chain, which
// also holds at the very end of the walk.
CStitchCoord* CStitchIterator::advance(bool& crossed) {
    CStitchCoord* taken = cursor_;
    crossed = false;
    if (taken == nullptr) return nullptr;
    if (taken->next != nullptr) {
        cursor_ = taken->next;
        return taken;
    }
    crossed = true;
    if (currentLayer_ != nullptr && currentLayer_->getNext() != nullptr) {
        currentLayer_ = currentLayer_->getNext();
        cursor_ = currentLayer_->getFirstStitch();
    } else if (currentDesign_ != nullptr && currentDesign_->getNext() != nullptr) {
        currentDesign_ = currentDesign_->getNext();
        currentLayer_ = currentDesign_->getFirstStopLayer();
        cursor_ = currentLayer_ != nullptr ? currentLayer_->getFirstStitch() : nullptr;
    } else {
        cursor_ = nullptr;
    }
    // An empty stop layer or design ends the walk here; it is not skipped. With the cursor null,
    // further calls keep returning null.
    if (cursor_ == nullptr) {
        currentDesign_ = nullptr;
        currentLayer_ = nullptr;
    }
    return taken;
}

// Gives the move from the node taken to the one after it, as two's complement bytes: -5 is stored
// as 251. The last node yields a zero move with code 3 and still returns true; the call after that
// returns false.
bool CStitchIterator::nextWithFlags(unsigned char* dx, unsigned char* dy, int* code) {
    bool crossed = false;
    CStitchCoord* prev = advance(crossed);
    if (prev == nullptr) return false;
    // Code 3 is reported for the end of the walk, so no node may carry it as its function.
    TQX_CHECK(prev->function != 3);
    if (cursor_ == nullptr) {
        *dx = 0;
        *dy = 0;
        *code = 3;
        return true;
    }
    // Each position is truncated before subtracting, so rounding does not add up: unclamped moves
    // sum to the truncated last position minus the truncated first.
    int64_t moveX = trunc(cursor_->x) - trunc(prev->x);
    int64_t moveY = trunc(cursor_->y) - trunc(prev->y);
    // A change of stop layer takes precedence over the node's own function, and a hidden node
    // counts as a jump whatever its function is.
    int function = crossed ? 2 : (cursor_->isVisible() ? cursor_->function : 1);
    if (std::abs(moveX) > kMaxMove || std::abs(moveY) > kMaxMove) {
        // A long move that could not be split: reported clamped as a jump.
        auto writer = trace.writer(TCSI::TL_WARNING);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CStitchIterator::nextWithFlags: move (" << std::to_string(moveX) << ", " << std::to_string(moveY)
               << ") clamped";
        }
        moveX = moveX > kMaxMove ? kMaxMove : (moveX < -kMaxMove ? -kMaxMove : moveX);
        moveY = moveY > kMaxMove ? kMaxMove : (moveY < -kMaxMove ? -kMaxMove : moveY);
        function = 1;
    }
    *dx = static_cast<unsigned char>(static_cast<signed char>(moveX));
    *dy = static_cast<unsigned char>(static_cast<signed char>(moveY));
    *code = function;
    return true;
}

CStitchCoord* CStitchIterator::getLastStitch() {
    CStitchIterator fresh = startDesign_ != nullptr  ? CStitchIterator(startDesign_)
                            : startLayer_ != nullptr ? CStitchIterator(startLayer_)
                                                     : CStitchIterator(startNode_);
    CStitchCoord* last = nullptr;
    while (CStitchCoord* node = fresh.advance()) last = node;
    return last;
}

// Hands out the address of the chain's head pointer, so that callers can replace or remove the
// first node. For a bare node this is startNode_ itself, and a later reset() starts from the new
// head.
CStitchIterator::Chain CStitchIterator::firstChain() {
    Chain chain;
    if (startDesign_ != nullptr) {
        chain.design = startDesign_;
        chain.layer = startDesign_->getFirstStopLayer();
    } else {
        chain.layer = startLayer_;
    }
    if (chain.layer != nullptr) {
        chain.head = &chain.layer->firstStitchRef();
    } else if (startDesign_ == nullptr && startNode_ != nullptr) {
        chain.head = &startNode_;
    }
    if (chain.head != nullptr && *chain.head == nullptr) chain.head = nullptr;
    return chain;
}

// Follows the same order as advance(), but steps over whole chains, so it stays valid while nodes
// within a chain are added or freed.
bool CStitchIterator::nextChain(Chain& chain) const {
    if (chain.layer != nullptr && chain.layer->getNext() != nullptr) {
        chain.layer = chain.layer->getNext();
    } else if (chain.design != nullptr && chain.design->getNext() != nullptr) {
        chain.design = chain.design->getNext();
        chain.layer = chain.design->getFirstStopLayer();
    } else {
        chain.layer = nullptr;
    }
    // A stop layer without nodes ends the walk.
    chain.head =
        chain.layer != nullptr && chain.layer->getFirstStitch() != nullptr ? &chain.layer->firstStitchRef() : nullptr;
    return chain.head != nullptr;
}

void CStitchIterator::removeHiddenStitches() {
    reset();
    for (Chain chain = firstChain(); chain.head != nullptr; nextChain(chain)) {
        // slot is the pointer that leads to the current node, the head or some next field, so
        // unlinking the first node needs no special case.
        CStitchCoord** slot = chain.head;
        while (*slot != nullptr) {
            CStitchCoord* node = *slot;
            if (node->isVisible()) {
                slot = &node->next;
            } else {
                *slot = node->next;
                CStitchCoord::destroy(node);
            }
        }
        // A layer that has lost its last node ends the walk for advance() as well, so the layers
        // behind it are left as they are.
        if (*chain.head == nullptr) break;
    }
    reset();
}

// Makes the same splits as splitMove() without allocating, so the count equals the jumps inserted
// when no allocation fails: 3 for a move of 300 with limit 127.
uint32_t CStitchIterator::countSplitJumps(float ax, float ay, float bx, float by, int limit) {
    float mx = 0.0f;
    float my = 0.0f;
    if (!splitPoint(ax, ay, bx, by, limit, mx, my)) return 0;
    return 1 + countSplitJumps(ax, ay, mx, my, limit) + countSplitJumps(mx, my, bx, by, limit);
}

void CStitchIterator::splitLongMoves(int limit, bool withLayerJumps) {
    reset();
    if (withLayerJumps) {
        CStitchCoord* previous = nullptr;
        for (Chain chain = firstChain(); chain.head != nullptr; nextChain(chain)) {
            CStitchCoord* first = *chain.head;
            // Only a layer with at least two nodes that starts away from the previous layer's end
            // gets jumps. They sit at that end, so the layer change itself has no length and the
            // travel falls inside the new layer, where the loop below splits it.
            if (previous != nullptr && first->next != nullptr && (first->x != previous->x || first->y != previous->y)) {
                CStitchCoord* jump = makeHiddenJump(previous->x, previous->y);
                if (jump == nullptr) {
                    reset();
                    return;
                }
                CStitchCoord* second = CStitchCoord::clone(*jump);
                if (second != nullptr) {
                    second->next = first;
                    jump->next = second;
                } else {
                    jump->next = first;
                }
                *chain.head = jump;
            }
            previous = chain.layer != nullptr ? chain.layer->getLastStitch() : nullptr;
        }
    }
    reset();
    // The cursor is already past node when the move before it is split, so the new jumps are not
    // walked and split a second time.
    CStitchCoord* previous = advance();
    while (CStitchCoord* node = advance()) {
        splitMove(previous, node, limit);
        previous = node;
    }
    reset();
}

// Enabling sets function 5 on the last sewn node before a run of jumps, given three sewn nodes
// before the run and three far enough away after it. Marks already present stay; disabling turns
// them back into function 0.
void CStitchIterator::markAutoTrims(bool enable) {
    reset();
    if (!enable) {
        while (CStitchCoord* node = advance()) {
            if (node->function == 5) node->function = 0;
        }
        reset();
        return;
    }
    std::array<CStitchCoord*, 3> before{};  // before[0] is the node just before
    // candidate is the node that may be marked, and jumpsOver turns true at the first node after
    // its jumps that is not a jump itself.
    CStitchCoord* candidate = nullptr;
    bool jumpsOver = false;
    auto isSewn = [](const CStitchCoord* n) { return n != nullptr && n->function == 0; };
    while (CStitchCoord* node = advance()) {
        if (node->function == 1) {
            if (candidate == nullptr) {
                if (isSewn(before[0]) && isSewn(before[1]) && isSewn(before[2])) {
                    candidate = before[0];
                    jumpsOver = false;
                }
            } else if (jumpsOver) {
                // Another jump came before three sewn nodes in a row were found, so the candidate
                // is dropped.
                candidate = nullptr;
            }
        } else if (candidate != nullptr) {
            jumpsOver = true;
        }
        if (candidate != nullptr && jumpsOver && isSewn(node) && isSewn(before[0]) && isSewn(before[1])) {
            // 3600 is the square of 60: with the candidate at (0, 0), a node at (60, 0) passes and
            // one at (59, 0), with 3481, does not. All three nodes must pass, and a candidate that
            // is the last node of its chain is not marked.
            if (squaredDistance(node, candidate) >= 3600 && squaredDistance(before[0], candidate) >= 3600 &&
                squaredDistance(before[1], candidate) >= 3600 && candidate->next != nullptr) {
                candidate->function = 5;
            }
            candidate = nullptr;
        }
        before[2] = before[1];
        before[1] = before[0];
        before[0] = node;
    }
    reset();
}

void CStitchIterator::transformStitches(const UEPI::CUepTransform& t) {
    TQX_CHECK(t.scaleX > 0.0 && t.scaleY > 0.0);
    // Jumps split for the old positions would not fit the new ones, so hidden nodes go first; long
    // moves have to be split again afterwards. This call also rewinds the cursor for the loop
    // below.
    removeHiddenStitches();
    const auto m11 = static_cast<float>(t.m11);
    const auto m12 = static_cast<float>(t.m12);
    const auto m21 = static_cast<float>(t.m21);
    const auto m22 = static_cast<float>(t.m22);
    const auto tx = static_cast<float>(t.tx);
    const auto ty = static_cast<float>(t.ty);
    const bool identity = m11 == 1.0f && m12 == 0.0f && m21 == 0.0f && m22 == 1.0f;
    while (CStitchCoord* node = advance()) {
        if (identity) {
            node->x += tx;
            node->y += ty;
        } else {
            // The second formula needs the old x. For a quarter turn with m12 = -1 and m21 = 1,
            // (10, 0) becomes (0, 10); with x already overwritten, y would come out as 0.
            const float x = node->x;
            node->x = m11 * x + m12 * node->y + tx;
            node->y = m21 * x + m22 * node->y + ty;
        }
    }
    reset();
}

}  // namespace UEPExp
