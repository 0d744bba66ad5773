#include "ossi/globalallocation.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

#include "fatal/assertionfailed.h"

namespace {

// Every block starts with this header; 16 bytes keep the caller's bytes aligned
// for any fundamental type.
struct alignas(16) Header {
    uint64_t size;    // requested size
    uint64_t offset;  // distance from the system block to the caller's bytes
};
static_assert(sizeof(Header) == 16);

constinit std::atomic<uint32_t> gTotal{0};
constinit std::atomic<OSSI::LowMemoryCallback> gLowMemory{nullptr};
constinit thread_local bool tInLowMemoryCallback = false;

// Blocks up to this size (header included) are filled by hand.
constexpr std::size_t kSmallBlock = 1024;

inline uint32_t usedOf(uint32_t total) { return total > OSSI::kHeapBaseline ? total - OSSI::kHeapBaseline : 0; }

void account(std::size_t size) {
    const uint32_t delta = static_cast<uint32_t>(size);
    const uint32_t total = gTotal.fetch_add(delta, std::memory_order_relaxed) + delta;
    const uint32_t used = usedOf(total);
    if (used <= OSSI::kHeapWarningLimit || tInLowMemoryCallback) return;
    if (OSSI::LowMemoryCallback callback = gLowMemory.load(std::memory_order_acquire)) {
        // A callback that allocates must not call itself again on this thread.
        tInLowMemoryCallback = true;
        callback(OSSI::kHeapCapacity, used);
        tInLowMemoryCallback = false;
    }
}

void* allocateBlock(std::size_t size, std::size_t alignment, bool nothrow, bool fill = true) {
    account(size);
    const std::size_t offset = alignment > sizeof(Header) ? alignment : sizeof(Header);
    void* raw = nullptr;
    if (size <= SIZE_MAX - offset) {
        if (!fill && offset == sizeof(Header)) {
            raw = std::malloc(size + offset);
        } else if (offset == sizeof(Header) && size + offset > kSmallBlock) {
            raw = std::calloc(1, size + offset);  // fresh pages come zeroed: no fill
        } else if (offset == sizeof(Header)) {
            // malloc serves small blocks from the thread's cache without a lock; calloc does not.
            raw = std::malloc(size + offset);
            // Hidden from the optimiser, which would fold malloc and the fill back into calloc.
            asm volatile("" : "+r"(raw));
            if (raw != nullptr) std::memset(raw, 0, size + offset);
        } else if (posix_memalign(&raw, alignment, size + offset) == 0) {
            std::memset(raw, 0, size + offset);
        } else {
            raw = nullptr;
        }
    }
    if (raw == nullptr) {
        gTotal.fetch_sub(static_cast<uint32_t>(size), std::memory_order_relaxed);
        if (nothrow) return nullptr;
        TQX_FATAL();
    }
    auto* user = static_cast<unsigned char*>(raw) + offset;
    Header* header = reinterpret_cast<Header*>(user) - 1;
    header->size = size;
    header->offset = offset;
    return user;
}

void releaseBlock(void* p) noexcept {
    if (p == nullptr) return;
    const Header* header = static_cast<const Header*>(p) - 1;
    gTotal.fetch_sub(static_cast<uint32_t>(header->size), std::memory_order_relaxed);
    std::free(static_cast<unsigned char*>(p) - header->offset);
}

constexpr std::size_t kPlain = 0;

}  // namespace

namespace OSSI {

void setLowMemoryCallback(LowMemoryCallback callback) { gLowMemory.store(callback, std::memory_order_release); }

uint32_t getAllocatedTotal() { return gTotal.load(std::memory_order_relaxed); }

uint32_t getAllocatedUsed() { return usedOf(gTotal.load(std::memory_order_relaxed)); }

void* allocateUnfilled(std::size_t size) { return allocateBlock(size, kPlain, false, false); }

}  // namespace OSSI

// Allocation forms.
void* operator new(std::size_t size) { return allocateBlock(size, kPlain, false); }
void* operator new[](std::size_t size) { return allocateBlock(size, kPlain, false); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateBlock(size, kPlain, true); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateBlock(size, kPlain, true); }
void* operator new(std::size_t size, std::align_val_t al) {
    return allocateBlock(size, static_cast<std::size_t>(al), false);
}
void* operator new[](std::size_t size, std::align_val_t al) {
    return allocateBlock(size, static_cast<std::size_t>(al), false);
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocateBlock(size, static_cast<std::size_t>(al), true);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return allocateBlock(size, static_cast<std::size_t>(al), true);
}

// Release forms: the header knows the size and the layout, so all behave alike.
void operator delete(void* p) noexcept { releaseBlock(p); }
void operator delete[](void* p) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t) noexcept { releaseBlock(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete(void* p, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { releaseBlock(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseBlock(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { releaseBlock(p); }
