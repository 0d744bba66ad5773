#include "cmdi/cmdievents.h"

#include "mmu/cuntypedmempool.h"
#include "fatal/assertionfailed.h"

namespace CMDI {

namespace {

// The pool of one event class, made on first use and kept to the end of the process.
template <class E>
MMU::CUntypedMemPool& poolOf(uint16_t blocks, const char* name) {
    static auto* pool = new MMU::CUntypedMemPool(blocks, sizeof(E), name);
    return *pool;
}

}  // namespace

// The completion events come from pools too (see ICmdCB): a completion then
// allocates nothing while the pool has blocks.
#define CMDI_DEFINE_POOLED_EVENT_MEMORY(E, blocks) \
    void* E::operator new(std::size_t size) {      \
        TQX_CHECK(size == sizeof(E));              \
        return poolOf<E>(blocks, #E).allocate();   \
    }                                              \
    void E::operator delete(void* address) { poolOf<E>(blocks, #E).free(address); }

CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDIDoExecute, 128)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDINotifySuccessful, 64)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDINotifyFailed, 64)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDIWaitForTimeout, 64)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDICancelTimeout, 64)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDITerminate, 64)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDISetSessionVariable, 16)
CMDI_DEFINE_POOLED_EVENT_MEMORY(evCMDILock, 8)

#undef CMDI_DEFINE_POOLED_EVENT_MEMORY

}  // namespace CMDI
