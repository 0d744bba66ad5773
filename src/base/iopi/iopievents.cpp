/*
 * Gives the event classes of the IO point package their own operator new and delete, each pair
 * working on a block pool private to the class. A pool is built by the first call that reaches it
 * and is held through a pointer that is not deleted, so an event freed while statics are being
 * destroyed still finds its pool. The size check makes it fatal to allocate a derived class of
 * another size through the same operator.
 */
#include "iopi/iopievents.h"

#include "mmu/cuntypedmempool.h"
#include "fatal/assertionfailed.h"

namespace IOPI {

namespace {}

// The pool of one event class: count blocks of the class's size, built on first use.
#define TQX_IOPI_DEFINE_EVENT_POOL(Class, count)                                                    \
    static MMU::CUntypedMemPool& Class##_pool() {                                                   \
        static MMU::CUntypedMemPool* pool = new MMU::CUntypedMemPool(count, sizeof(Class), #Class); \
        return *pool;                                                                               \
    }                                                                                               \
    void* Class::operator new(std::size_t size) {                                                   \
        TQX_CHECK(size == sizeof(Class));                                                           \
        return Class##_pool().allocate();                                                           \
    }                                                                                               \
    void Class::operator delete(void* block, std::size_t) { Class##_pool().free(block); }

// The count is the number of blocks in the class's pool: 64 for evIOPIOnInterrupt and 8 for the
// others, the same figures as in iopievents.h.
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIOnStepperMotorInterrupt, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPINewOrder, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIOrderSent, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIBufferReleased, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIConnected, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIDisconnected, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIReceived, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIUARTReceived, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIOnInterrupt, 64)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIUartDataSent, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPIUartDataReceived, 8)
TQX_IOPI_DEFINE_EVENT_POOL(evIOPITest123, 8)

}  // namespace IOPI
