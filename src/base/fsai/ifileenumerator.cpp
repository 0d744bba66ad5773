/*
 * Counts references through the service table's counters; the release that reaches zero deletes
 * the listing itself.
 */
#include "fsai/ifileenumerator.h"

#include "ossi/iosservicemgr.h"

namespace FSAI {

void IFileEnumerator::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void IFileEnumerator::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace FSAI
