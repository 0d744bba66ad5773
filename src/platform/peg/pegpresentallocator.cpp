/*
 * Hands out zeroed blocks, mapped on Linux and from the C heap elsewhere; each goes back through
 * unmapPresentPages with its own byte count, which munmap needs.
 */
#include "peg/pegpresentallocator.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace peg {

void* mapPresentPages(std::size_t bytes) {
    if (bytes == 0) return nullptr;
#if defined(__linux__)
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    // mmap reports failure as MAP_FAILED, which is not null.
    return memory == MAP_FAILED ? nullptr : memory;
#else
    return std::calloc(1, bytes);
#endif
}

void unmapPresentPages(void* memory, std::size_t bytes) {
    if (!memory) return;
#if defined(__linux__)
    ::munmap(memory, bytes);
#else
    (void)bytes;
    std::free(memory);
#endif
}

}  // namespace peg
