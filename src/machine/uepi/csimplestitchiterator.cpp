/*
 * Serves points in the order they were added, using an index as the position; the iterator keeps
 * ownership of the coordinates it returns.
 */
#include "uepi/csimplestitchiterator.h"

#include "fatal/assertionfailed.h"

namespace UEPI {

void CSimpleStitchIterator::CStitchCoord::getPosition(float* x, float* y) {
    *x = x_;
    *y = y_;
}

void CSimpleStitchIterator::addStitch(float x, float y, int function) {
    // Each point is its own heap object, so pointers already handed out survive the vector's
    // growth.
    stitches_.push_back(std::make_unique<CStitchCoord>(function, x, y));
    position_ = 0;
}

IStitchCoord* CSimpleStitchIterator::getCurrent() {
    return position_ < stitches_.size() ? stitches_[position_].get() : nullptr;
}

IStitchCoord* CSimpleStitchIterator::next() {
    IStitchCoord* current = getCurrent();
    // The position stops at the end, so further calls return null until a reset.
    if (current != nullptr) ++position_;
    return current;
}

bool CSimpleStitchIterator::nextWithFlags(unsigned char*, unsigned char*, int*) {
    ::assertionFailed("uepi/csimplestitchiterator", __LINE__);
}

}  // namespace UEPI
