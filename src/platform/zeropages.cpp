/*
 * Maps private anonymous memory and turns MAP_FAILED, which is not a null pointer, into null for
 * the caller.
 */
#include "platform/zeropages.h"

#include <sys/mman.h>

namespace platform {

void* mapZeroPages(std::size_t bytes) {
    void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return memory == MAP_FAILED ? nullptr : memory;
}

void unmapZeroPages(void* memory, std::size_t bytes) {
    if (memory != nullptr) ::munmap(memory, bytes);
}

}  // namespace platform
