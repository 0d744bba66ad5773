/*
 * Drops one reference and has the iterator destroy itself at zero.
 */
#include "uepi/irciterator.h"

#include "fatal/assertionfailed.h"

namespace UEPI {

void IRCIterator::release() {
    TQX_CHECK_AS(refCount_ > 0, "uepi/irciterator");
    if (--refCount_ == 0) destroySelf();
}

}  // namespace UEPI
