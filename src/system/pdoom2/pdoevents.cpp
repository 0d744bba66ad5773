#include "pdoom2/pdoevents.h"

#include "mmu/cuntypedmempool.h"
#include "fatal/assertionfailed.h"

namespace PDOOM2 {

namespace {}

// The pool of one event class (8 blocks), built on first use.
#define TQX_PDO_DEFINE_EVENT_POOL(Class)                                                        \
    static MMU::CUntypedMemPool& Class##_pool() {                                               \
        static MMU::CUntypedMemPool* pool = new MMU::CUntypedMemPool(8, sizeof(Class), #Class); \
        return *pool;                                                                           \
    }                                                                                           \
    void* Class::operator new(std::size_t size) {                                               \
        TQX_CHECK(size == sizeof(Class));                                                       \
        return Class##_pool().allocate();                                                       \
    }                                                                                           \
    void Class::operator delete(void* block, std::size_t) { Class##_pool().free(block); }

TQX_PDO_DEFINE_EVENT_POOL(evPDODeInit)
TQX_PDO_DEFINE_EVENT_POOL(evPDORegister)
TQX_PDO_DEFINE_EVENT_POOL(evPDOStart)

}  // namespace PDOOM2
