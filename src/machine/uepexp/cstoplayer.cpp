/*
 * Keeps one thread colour and owns a singly linked chain of stitch nodes. Measuring, copying and
 * counting walk that chain from its first node, so their cost grows with its length. The
 * destructor and clear free the whole chain, while clone builds a second chain that shares no node
 * with the first.
 */
#include "uepexp/cstoplayer.h"

#include <new>

#include "uepexp/cstitchcoord.h"
#include "uepexp/cstitchiterator.h"

namespace UEPExp {

CStopLayer::CStopLayer(unsigned char red, unsigned char green, unsigned char blue)
    : blue_(blue), green_(green), red_(red) {}

CStopLayer::~CStopLayer() { clear(); }

void CStopLayer::clear() {
    CStitchCoord::destroyChain(stitches_);
    stitches_ = nullptr;
}

UEPI::CUepRect CStopLayer::getExtent(bool sewnOnly) {
    UEPI::CUepRect rect;
    bool first = true;
    for (const CStitchCoord* node = stitches_; node != nullptr; node = node->next) {
        // With sewnOnly, just visible nodes of function 0 count; when none qualifies, the
        // rectangle goes back as it was default constructed.
        if (sewnOnly && !(node->isVisible() && node->function == 0)) continue;
        const int32_t x = CStitchCoord::whole(node->x);
        const int32_t y = CStitchCoord::whole(node->y);
        // The first point sets all four sides, so the default values never enter the box: (5, 7)
        // and (2, 9) give x 2 to 5 and y 7 to 9.
        if (first) {
            rect.xMin = rect.xMax = x;
            rect.yMin = rect.yMax = y;
            first = false;
            continue;
        }
        if (x < rect.xMin) rect.xMin = x;
        if (x > rect.xMax) rect.xMax = x;
        if (y > rect.yMax) rect.yMax = y;
        if (y < rect.yMin) rect.yMin = y;
    }
    return rect;
}

UEPI::CStitchIteratorAccess CStopLayer::getStitchIterator() {
    // Starting on the bare node keeps the walk inside this layer; starting on the layer would run
    // on into the ones after it.
    return UEPI::CStitchIteratorAccess(new CStitchIterator(stitches_));
}

CStopLayer* CStopLayer::clone() const {
    auto* copy = new (std::nothrow) CStopLayer(red_, green_, blue_);
    if (copy == nullptr) return nullptr;
    copy->brand_ = brand_;
    copy->number_ = number_;
    copy->name_ = name_;
    // tail is the slot that receives the next copy, which keeps the order without searching for
    // the end.
    CStitchCoord** tail = &copy->stitches_;
    for (const CStitchCoord* node = stitches_; node != nullptr; node = node->next) {
        CStitchCoord* c = CStitchCoord::clone(*node);
        if (c == nullptr) break;
        *tail = c;
        tail = &c->next;
    }
    return copy;
}

bool CStopLayer::hasSameThread(CStopLayer& other) {
    return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_ && brand_ == other.brand_ &&
           number_ == other.number_;
}

CStitchCoord* CStopLayer::getLastStitch() const {
    CStitchCoord* node = stitches_;
    while (node != nullptr && node->next != nullptr) node = node->next;
    return node;
}

int CStopLayer::countStitches() const {
    int n = 0;
    for (const CStitchCoord* node = stitches_; node != nullptr; node = node->next) ++n;
    return n;
}

}  // namespace UEPExp
