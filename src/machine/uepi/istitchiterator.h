#pragma once
// An iterator over stitches. A returned coordinate belongs to the iterator and
// is valid until the iterator moves.
#include "uepi/irciterator.h"

namespace UEPI {

class IStitchCoord;

class IStitchIterator : public IRCIterator {
public:
    virtual IStitchCoord* getCurrent() = 0;
    // The element at the position, which then moves on; null at the end.
    virtual IStitchCoord* next() = 0;
    // The step to the next stitch as signed bytes and its function code.
    virtual bool nextWithFlags(unsigned char* dx, unsigned char* dy, int* code) = 0;
    virtual void reset() = 0;
};

}  // namespace UEPI
