#pragma once
// Asks for a cache line ahead of a write to it: the line is then taken from
// another core's cache while the caller goes on, not when the write (or a
// locked instruction after it) has to wait for it. Never faults, whatever the
// address.
#include <cstddef>

namespace platform {

// Whether the processor has an instruction that fetches a line for writing.
bool canPrefetchForWrite();

inline void prefetchForWrite(const void* address) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool kForWrite = canPrefetchForWrite();
    if (kForWrite) {
        asm volatile("prefetchw %0" ::"m"(*static_cast<const char*>(address)));
        return;
    }
#endif
    __builtin_prefetch(address, 1);
}

// Every cache line of [address, address + size).
inline void prefetchForWrite(const void* address, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(address);
    for (std::size_t offset = 0; offset < size; offset += 64) prefetchForWrite(p + offset);
}

}  // namespace platform
