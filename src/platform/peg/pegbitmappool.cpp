#include "peg/pegbitmappool.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace peg {

namespace {

constexpr uint32_t kPoolMagic = 0x506F6F6C;
constexpr uint32_t kHeapMagic = 0x48656170;

struct alignas(std::max_align_t) BlockHead {
    uint32_t magic;
    uint32_t reserved;
    size_t bytes;  // as asked for, and traced
    size_t held;   // as held now: less once shrunk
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
    head->held = bytes;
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
    if (head->magic == kPoolMagic && head->held <= p.used) {
        p.used -= head->held;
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

void* shrinkBitmapMemory(void* memory, size_t bytes) {
    BlockHead* head = static_cast<BlockHead*>(memory) - 1;
    if (bytes == 0 || bytes >= head->held) return memory;
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (head->magic != kPoolMagic && head->magic != kHeapMagic) return memory;
    auto* shrunk = static_cast<BlockHead*>(std::realloc(head, sizeof(BlockHead) + bytes));
    if (!shrunk) return memory;
    if (shrunk->magic == kPoolMagic) p.used -= shrunk->held - bytes;
    shrunk->held = bytes;
    return shrunk + 1;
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

bool shareRepeatedRows(PegBitmap* bitmap) {
    if (!bitmap || !bitmap->pixels || bitmap->rowIndex || bitmap->bitsPerPixel != 32 || bitmap->height < 2)
        return false;
    const size_t height = bitmap->height;
    const size_t rowBytes = size_t{bitmap->width} * sizeof(PegColour);
    uint8_t* pixels = bitmap->pixels;
    const auto rowAt = [&](size_t y) {
        return std::string_view(reinterpret_cast<const char*>(pixels) + y * rowBytes, rowBytes);
    };
    // Each row's distinct copy, found by comparing with the row above first, then by hash.
    std::vector<uint16_t> index(height);
    std::vector<size_t> firsts;  // the first row of each distinct copy
    std::unordered_map<size_t, std::vector<uint16_t>> byHash;
    for (size_t y = 0; y < height; ++y) {
        const std::string_view row = rowAt(y);
        if (y > 0 && row == rowAt(y - 1)) {
            index[y] = index[y - 1];
            continue;
        }
        std::vector<uint16_t>& same = byHash[std::hash<std::string_view>{}(row)];
        auto found = std::find_if(same.begin(), same.end(), [&](uint16_t copy) { return rowAt(firsts[copy]) == row; });
        if (found != same.end()) {
            index[y] = *found;
            continue;
        }
        index[y] = static_cast<uint16_t>(firsts.size());
        same.push_back(index[y]);
        firsts.push_back(y);
    }
    const size_t kept = firsts.size() * rowBytes;
    const size_t bytes = kept + height * sizeof(uint16_t);
    if (bytes * 4 > height * rowBytes * 3) return false;
    // A copy moves only towards the front, over rows already taken.
    for (size_t copy = 0; copy < firsts.size(); ++copy)
        if (firsts[copy] != copy) std::memcpy(pixels + copy * rowBytes, pixels + firsts[copy] * rowBytes, rowBytes);
    std::memcpy(pixels + kept, index.data(), height * sizeof(uint16_t));
    pixels = static_cast<uint8_t*>(shrinkBitmapMemory(pixels, bytes));
    bitmap->pixels = pixels;
    bitmap->rowIndex = reinterpret_cast<const uint16_t*>(pixels + kept);
    return true;
}

void deleteBitmap(PegBitmap* bitmap) {
    if (!bitmap) return;
    freeBitmapMemory(bitmap->pixels);
    delete bitmap;
}

}  // namespace peg
