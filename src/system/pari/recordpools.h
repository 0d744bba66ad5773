#pragma once
// The fixed-size block pools of the package's pooled records, made on first use
// (the service table must be installed by then).
#include <cstddef>

#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"

namespace MMU {
class CUntypedMemPool;
}

namespace PARI {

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
