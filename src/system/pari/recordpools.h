#pragma once
// The fixed-size block pools of the package's pooled records, made on first use
// (the service table must be installed by then).
#include <algorithm>
#include <cstddef>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "pari/cparaminfo.h"

namespace MMU {
class CUntypedMemPool;
}

namespace PARI {

// The parameters that the groups hold carry a record each for their callbacks,
// and so does every clone that an announcement held back at start-up carries:
// about two per catalogue id (1,327 with the shipped data). The pool holds six
// per id, never fewer than 1,000 blocks; a burst beyond it is served from the heap
// after the pool-empty exception.
inline constexpr uint16_t ADDITIONAL_DATA_POOL_SIZE = std::max<uint16_t>(1000, 6 * CParamInfo::PARAM_ID_LIMIT);

MMU::CUntypedMemPool& variantPool();
MMU::CUntypedMemPool& parameterPool();
MMU::CUntypedMemPool& additionalDataPool();
MMU::CUntypedMemPool& linkNodePool();

// The growing pool of the objects of class T (the parameter sets), kept to the
// end of the run, and T's operator new and delete on it.
template <class T>
MMU::CPagedPool& pagedPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(T));
    return *pool;
}

template <class T>
void* allocateFromPagedPool(std::size_t size) {
    TQX_CHECK(size == sizeof(T));
    return pagedPool<T>().allocate();
}

template <class T>
void freeToPagedPool(void* block) {
    pagedPool<T>().free(block);
}

}  // namespace PARI
