#include "mmu/ccountholder.h"

#include <new>

#include "mmu/cuntypedmempool.h"
#include "ossi/iosservicemgr.h"
#include "fatal/assertionfailed.h"

namespace MMU {

void CCountHolder::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

bool CCountHolder::release() {
    if (object_ != nullptr) return OSSI::IOSServiceMGR::decrementCount16(count_) == 0;
    TQX_CHECK(count_.load(std::memory_order_relaxed) == 0);
    return true;
}

void* CCountHolder::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CCountHolder));
    return getPool().allocate();
}

void CCountHolder::operator delete(void* address) { getPool().free(address); }

// Never destroyed: pointers held by statics may drop their holders after
// every other static is gone.
CUntypedMemPool& CCountHolder::getPool() {
    alignas(CUntypedMemPool) static unsigned char storage[sizeof(CUntypedMemPool)];
    static CUntypedMemPool* pool = new (storage) CUntypedMemPool(5000, sizeof(CCountHolder), "CCountHolder");
    return *pool;
}

}  // namespace MMU
