#include "mmu/cbadalloc.h"

#include "fatal/assertionfailed.h"

namespace MMU {

void CBadAlloc::report(const char* /*text*/) { TQX_FATAL(); }

}  // namespace MMU
