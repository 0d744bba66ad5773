#include "mmu/cbadalloc.h"

#include "tcsi/assertionfailed.h"

namespace MMU {

void CBadAlloc::report(const char* /*text*/) { ::assertionFailed("mmu\\defaultconfig\\cbadalloc", __LINE__); }

}  // namespace MMU
