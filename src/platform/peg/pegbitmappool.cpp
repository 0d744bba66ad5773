#include "peg/pegbitmappool.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace peg {

namespace {

constexpr uint32_t kPoolMagic = 0x506F6F6C;
constexpr uint32_t kHeapMagic = 0x48656170;

struct alignas(std::max_align_t) BlockHead {
    uint32_t magic;
    uint32_t reserved;
    size_t bytes;
};

struct Pool {
    std::mutex mutex;
    size_t budget = kBitmapPoolBudget;
    size_t used = 0;
    ReleaseBitmapMemory release;
    BitmapPoolTrace trace;
};

Pool& pool() {
    static Pool* p = new Pool;  // outlives every static bitmap
    return *p;
}

void trace(const BitmapPoolTrace& t, int32_t event, size_t bytes) {
    if (t) t(event, static_cast<uint32_t>(bytes > UINT32_MAX ? UINT32_MAX : bytes));
}

void* carve(size_t bytes, uint32_t magic) {
    void* memory = std::calloc(1, sizeof(BlockHead) + bytes);
    if (!memory) return nullptr;
    auto* head = static_cast<BlockHead*>(memory);
    head->magic = magic;
    head->bytes = bytes;
    return head + 1;
}

}  // namespace

void setReleaseBitmapMemory(ReleaseBitmapMemory release) {
    std::lock_guard lock(pool().mutex);
    pool().release = std::move(release);
}

void setBitmapPoolTrace(BitmapPoolTrace trace) {
    std::lock_guard lock(pool().mutex);
    pool().trace = std::move(trace);
}

void setBitmapPoolBudget(size_t bytes) {
    std::lock_guard lock(pool().mutex);
    pool().budget = bytes;
}

size_t bitmapPoolBudget() {
    std::lock_guard lock(pool().mutex);
    return pool().budget;
}

size_t bitmapPoolUsed() {
    std::lock_guard lock(pool().mutex);
    return pool().used;
}

void* allocateBitmapMemory(size_t bytes) {
    if (bytes == 0 || bytes > SIZE_MAX - sizeof(BlockHead)) return nullptr;
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    // The release callback frees bitmaps through freeBitmapMemory: it runs unlocked.
    while (p.used + bytes > p.budget || p.used + bytes < p.used) {
        const ReleaseBitmapMemory release = p.release;
        const size_t before = p.used;
        lock.unlock();
        const bool released = release && release(static_cast<uint32_t>(bytes > UINT32_MAX ? UINT32_MAX : bytes));
        lock.lock();
        if (!released || p.used >= before) {
            const BitmapPoolTrace t = p.trace;
            lock.unlock();
            void* memory = carve(bytes, kHeapMagic);
            if (memory) trace(t, kPoolHeapAllocated, bytes);
            return memory;
        }
    }
    void* memory = carve(bytes, kPoolMagic);
    if (!memory) return nullptr;
    p.used += bytes;
    const BitmapPoolTrace t = p.trace;
    lock.unlock();
    trace(t, kPoolAllocated, bytes);
    return memory;
}

void freeBitmapMemory(void* memory) {
    if (!memory) return;
    BlockHead* head = static_cast<BlockHead*>(memory) - 1;
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    const BitmapPoolTrace t = p.trace;
    if (head->magic == kPoolMagic && head->bytes <= p.used) {
        p.used -= head->bytes;
        lock.unlock();
        head->magic = 0;
        trace(t, kPoolFreed, head->bytes);
        std::free(head);
    } else if (head->magic == kHeapMagic) {
        lock.unlock();
        head->magic = 0;
        trace(t, kPoolHeapFreed, head->bytes);
        std::free(head);
    } else {
        // Not a block of ours, or freed twice: the pool is damaged. Nothing is freed.
        const ReleaseBitmapMemory release = p.release;
        lock.unlock();
        if (release) release(0);
    }
}

PegBitmap* newBitmap(int32_t width, int32_t height, uint8_t bitsPerPixel) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return nullptr;
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
    auto* bitmap = new (std::nothrow) PegBitmap;
    if (!bitmap) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * (bitsPerPixel / 8);
    bitmap->pixels = static_cast<uint8_t*>(allocateBitmapMemory(bytes));
    if (!bitmap->pixels) {
        delete bitmap;
        return nullptr;
    }
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->width = static_cast<uint16_t>(width);
    bitmap->height = static_cast<uint16_t>(height);
    return bitmap;
}

void deleteBitmap(PegBitmap* bitmap) {
    if (!bitmap) return;
    freeBitmapMemory(bitmap->pixels);
    delete bitmap;
}

}  // namespace peg
