#include "peg/pegbitmappool.h"

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "peg/pegcolour.h"
#include "peg/pegrowcache.h"

namespace peg {

namespace {

constexpr uint32_t kPoolMagic = 0x506F6F6C;
constexpr uint32_t kHeapMagic = 0x48656170;

struct alignas(std::max_align_t) BlockHead {
    uint32_t magic;
    uint32_t reserved;
    size_t bytes;     // as asked for, and traced
    size_t held;      // as held now: less once shrunk
    size_t capacity;  // as allocated: more when the block was the spare
};

// Blocks of this size and more get pages of their own from the heap (the program's mapping
// threshold). The decoded form of a large picture writes each of its pages once, and then gives
// most of them back when it is compacted. The largest such block given back is kept as the spare,
// so that the next large picture is decoded into pages already present instead of fresh ones,
// until the thread that draws waits again (releaseSpareBitmapMemory).
constexpr size_t kSpareFrom = size_t{128} << 10;

struct Spare {
    std::mutex mutex;
    BlockHead* head = nullptr;
};

Spare& spare() {
    static Spare* s = new Spare;  // outlives every static bitmap
    return *s;
}

BlockHead* takeSpare(size_t bytes) {
    if (bytes < kSpareFrom) return nullptr;
    Spare& s = spare();
    std::lock_guard lock(s.mutex);
    if (!s.head || s.head->capacity < bytes) return nullptr;
    return std::exchange(s.head, nullptr);
}

// Frees a block, or keeps it as the spare when it is large and larger than the spare.
void dropBlock(BlockHead* head) {
    if (head->capacity >= kSpareFrom) {
        Spare& s = spare();
        std::lock_guard lock(s.mutex);
        if (!s.head || s.head->capacity < head->capacity) std::swap(head, s.head);
    }
    std::free(head);
}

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

void* carve(size_t bytes, uint32_t magic, bool fromSpare) {
    BlockHead* head = fromSpare ? takeSpare(bytes) : nullptr;
    if (head) {
        std::memset(head + 1, 0, bytes);
    } else {
        head = static_cast<BlockHead*>(std::calloc(1, sizeof(BlockHead) + bytes));
        if (!head) return nullptr;
        head->capacity = bytes;
    }
    head->magic = magic;
    head->bytes = bytes;
    head->held = bytes;
    return head + 1;
}

// The block's first bytes in a block of their own, exactly as large; the old block is dropped.
// None when the heap has no room.
BlockHead* copyOut(BlockHead* head, size_t bytes) {
    auto* copy = static_cast<BlockHead*>(std::malloc(sizeof(BlockHead) + bytes));
    if (!copy) return nullptr;
    std::memcpy(copy, head, sizeof(BlockHead) + bytes);
    copy->held = bytes;
    copy->capacity = bytes;
    head->magic = 0;
    dropBlock(head);
    return copy;
}

void* allocate(size_t bytes, bool fromSpare) {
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
            void* memory = carve(bytes, kHeapMagic, fromSpare);
            if (memory) trace(t, kPoolHeapAllocated, bytes);
            return memory;
        }
    }
    void* memory = carve(bytes, kPoolMagic, fromSpare);
    if (!memory) return nullptr;
    p.used += bytes;
    const BitmapPoolTrace t = p.trace;
    lock.unlock();
    trace(t, kPoolAllocated, bytes);
    return memory;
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

void* allocateBitmapMemory(size_t bytes) { return allocate(bytes, false); }

void freeBitmapMemory(void* memory) {
    if (!memory) return;
    PegRowCache::forget(memory);
    BlockHead* head = static_cast<BlockHead*>(memory) - 1;
    Pool& p = pool();
    std::unique_lock lock(p.mutex);
    const BitmapPoolTrace t = p.trace;
    if (head->magic == kPoolMagic && head->held <= p.used) {
        p.used -= head->held;
        lock.unlock();
        head->magic = 0;
        trace(t, kPoolFreed, head->bytes);
        dropBlock(head);
    } else if (head->magic == kHeapMagic) {
        lock.unlock();
        head->magic = 0;
        trace(t, kPoolHeapFreed, head->bytes);
        dropBlock(head);
    } else {
        // Not a block of ours, or freed twice: the pool is damaged. Nothing is freed.
        const ReleaseBitmapMemory release = p.release;
        lock.unlock();
        if (release) release(0);
    }
}

void* shrinkBitmapMemory(void* memory, size_t bytes) {
    BlockHead* head = static_cast<BlockHead*>(memory) - 1;
    // A block may also be shrunk to what it holds: a spare it was carved from is larger.
    if (bytes == 0 || bytes > head->held || bytes >= head->capacity) return memory;
    PegRowCache::forget(memory);
    Pool& p = pool();
    std::lock_guard lock(p.mutex);
    if (head->magic != kPoolMagic && head->magic != kHeapMagic) return memory;
    const size_t before = head->held;
    // A large block shrunk to a small one is copied out, and kept as the spare, instead of giving
    // back the pages the next large picture would write again (one still large keeps its pages).
    BlockHead* shrunk = head->capacity >= kSpareFrom && bytes < kSpareFrom ? copyOut(head, bytes) : nullptr;
    if (!shrunk) shrunk = static_cast<BlockHead*>(std::realloc(head, sizeof(BlockHead) + bytes));
    if (!shrunk) return memory;
    if (shrunk->magic == kPoolMagic) p.used -= before - bytes;
    shrunk->held = bytes;
    shrunk->capacity = bytes;
    return shrunk + 1;
}

void releaseSpareBitmapMemory() {
    Spare& s = spare();
    BlockHead* head = nullptr;
    {
        std::lock_guard lock(s.mutex);
        head = std::exchange(s.head, nullptr);
    }
    std::free(head);
}

namespace {

PegBitmap* makeBitmap(int32_t width, int32_t height, uint8_t bitsPerPixel, bool fromSpare) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return nullptr;
    if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return nullptr;
    auto* bitmap = new (std::nothrow) PegBitmap;
    if (!bitmap) return nullptr;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * (bitsPerPixel / 8);
    bitmap->pixels = static_cast<uint8_t*>(allocate(bytes, fromSpare));
    if (!bitmap->pixels) {
        delete bitmap;
        return nullptr;
    }
    bitmap->bitsPerPixel = bitsPerPixel;
    bitmap->width = static_cast<uint16_t>(width);
    bitmap->height = static_cast<uint16_t>(height);
    return bitmap;
}

}  // namespace

PegBitmap* newBitmap(int32_t width, int32_t height, uint8_t bitsPerPixel) {
    return makeBitmap(width, height, bitsPerPixel, false);
}

PegBitmap* newDecodedBitmap(int32_t width, int32_t height) { return makeBitmap(width, height, 32, true); }

namespace {

// Each row's distinct copy, found by comparing with the row above first, then by hash.
struct RowCopies {
    std::vector<uint16_t> index;  // per row, the number of its copy
    std::vector<size_t> firsts;   // the first row of each distinct copy
};

bool sharable(const PegBitmap* bitmap) {
    return bitmap && bitmap->pixels && !bitmap->rowIndex && bitmap->bitsPerPixel == 32 && bitmap->height >= 2;
}

// Of rows of rowBytes each; which rows are copies of each other does not depend on the form the
// pixels are in, 32-bit colours or indexes into distinct colours.
RowCopies findRowCopies(const uint8_t* pixels, size_t rowBytes, size_t height) {
    const auto rowAt = [&](size_t y) {
        return std::string_view(reinterpret_cast<const char*>(pixels) + y * rowBytes, rowBytes);
    };
    RowCopies copies;
    copies.index.resize(height);
    std::unordered_map<size_t, std::vector<uint16_t>> byHash;
    for (size_t y = 0; y < height; ++y) {
        const std::string_view row = rowAt(y);
        if (y > 0 && row == rowAt(y - 1)) {
            copies.index[y] = copies.index[y - 1];
            continue;
        }
        std::vector<uint16_t>& same = byHash[std::hash<std::string_view>{}(row)];
        auto found =
            std::find_if(same.begin(), same.end(), [&](uint16_t copy) { return rowAt(copies.firsts[copy]) == row; });
        if (found != same.end()) {
            copies.index[y] = *found;
            continue;
        }
        copies.index[y] = static_cast<uint16_t>(copies.firsts.size());
        same.push_back(copies.index[y]);
        copies.firsts.push_back(y);
    }
    return copies;
}

size_t sharedBytes(const PegBitmap& bitmap, const RowCopies& copies) {
    return copies.firsts.size() * bitmap.width * sizeof(PegColour) + size_t{bitmap.height} * sizeof(uint16_t);
}

bool savesAQuarter(const PegBitmap& bitmap, size_t bytes) {
    return bytes * 4 <= size_t{bitmap.width} * bitmap.height * sizeof(PegColour) * 3;
}

// Moves the distinct rows of a 32-bit bitmap to the front, copy k to row k.
void gatherDistinctRows(PegBitmap* bitmap, const RowCopies& copies) {
    const size_t rowBytes = size_t{bitmap->width} * sizeof(PegColour);
    // A copy moves only towards the front, over rows already taken.
    for (size_t copy = 0; copy < copies.firsts.size(); ++copy)
        if (copies.firsts[copy] != copy)
            std::memcpy(bitmap->pixels + copy * rowBytes, bitmap->pixels + copies.firsts[copy] * rowBytes, rowBytes);
}

void keepRowCopies(PegBitmap* bitmap, const RowCopies& copies) {
    const size_t kept = copies.firsts.size() * bitmap->width * sizeof(PegColour);
    const size_t bytes = sharedBytes(*bitmap, copies);
    gatherDistinctRows(bitmap, copies);
    uint8_t* pixels = bitmap->pixels;
    std::memcpy(pixels + kept, copies.index.data(), copies.index.size() * sizeof(uint16_t));
    pixels = static_cast<uint8_t*>(shrinkBitmapMemory(pixels, bytes));
    bitmap->pixels = pixels;
    bitmap->rowIndex = reinterpret_cast<const uint16_t*>(pixels + kept);
}

// The distinct colours of a bitmap, at most 256, in a small open-addressed table.
class ColourTable {
public:
    // The colour's index, added if new; -1 once a 257th colour is asked for.
    int32_t indexOf(PegColour c) {
        size_t slot = (c * 2654435761u) >> (32 - kBits);
        while (slots_[slot] != 0) {
            const int32_t i = slots_[slot] - 1;
            if (colours_[static_cast<size_t>(i)] == c) return i;
            slot = (slot + 1) & (kSlots - 1);
        }
        if (count_ == 256) return -1;
        colours_[count_] = c;
        slots_[slot] = static_cast<uint16_t>(++count_);
        return static_cast<int32_t>(count_ - 1);
    }
    const PegColour* colours() const { return colours_; }

private:
    static constexpr uint32_t kBits = 10;
    static constexpr size_t kSlots = size_t{1} << kBits;
    uint16_t slots_[kSlots] = {};
    PegColour colours_[256] = {};
    size_t count_ = 0;
};

constexpr size_t kPaletteBytes = 256 * sizeof(PegColour);

size_t indexedBytes(const PegBitmap& bitmap) {
    const size_t count = size_t{bitmap.width} * bitmap.height;
    return (count + alignof(PegColour) - 1) / alignof(PegColour) * alignof(PegColour) + kPaletteBytes;
}

// Fills the table with the bitmap's colours; false past 256.
bool collectColours(const PegBitmap& bitmap, ColourTable& table) {
    const auto* pixels = reinterpret_cast<const PegColour*>(bitmap.pixels);
    const size_t count = size_t{bitmap.width} * bitmap.height;
    PegColour last = pixels[0];
    if (table.indexOf(last) < 0) return false;
    for (size_t i = 1; i < count; ++i) {
        if (pixels[i] == last) continue;
        last = pixels[i];
        if (table.indexOf(last) < 0) return false;
    }
    return true;
}

// Where the index of every row's copy starts after the indexes of the distinct rows.
size_t rowIndexAt(const PegBitmap& bitmap, const RowCopies& copies) {
    return (copies.firsts.size() * bitmap.width + 1) / 2 * 2;
}

// Indexes of the distinct rows, the index of every row's copy, then the palette.
size_t sharedIndexesBytes(const PegBitmap& bitmap, const RowCopies& copies) {
    const size_t indexes = rowIndexAt(bitmap, copies);
    const size_t rows = size_t{bitmap.height} * sizeof(uint16_t);
    return (indexes + rows + alignof(PegColour) - 1) / alignof(PegColour) * alignof(PegColour) + kPaletteBytes;
}

// Turns the first count pixels into indexes in place; the palette ends the block, shrunk to bytes.
void keepIndexes(PegBitmap* bitmap, ColourTable& table, size_t count, size_t bytes) {
    uint8_t* pixels = bitmap->pixels;
    // Index i is written over bytes of pixels already read.
    PegColour last = 0;
    uint8_t lastIndex = 0;
    for (size_t i = 0; i < count; ++i) {
        PegColour c;
        std::memcpy(&c, pixels + i * sizeof(PegColour), sizeof c);
        if (i == 0 || c != last) {
            last = c;
            lastIndex = static_cast<uint8_t>(table.indexOf(c));
        }
        pixels[i] = lastIndex;
    }
    std::memcpy(pixels + bytes - kPaletteBytes, table.colours(), kPaletteBytes);
    pixels = static_cast<uint8_t*>(shrinkBitmapMemory(pixels, bytes));
    bitmap->pixels = pixels;
    bitmap->palette = reinterpret_cast<const PegColour*>(pixels + bytes - kPaletteBytes);
    bitmap->bitsPerPixel = 8;
    bitmap->flags |= kBitmapOwnPalette;
    bitmap->paletteAlpha =
        opaquePalette(bitmap->palette) ? PegBitmap::PaletteAlpha::kOpaque : PegBitmap::PaletteAlpha::kBlended;
    if (bitmap->flags & kBitmapHasTransparentColour) setTransparentColour(bitmap, bitmap->transparentColour);
}

// A bitmap of the shape in a block of that many zeroed bytes; none when memory runs out.
PegBitmap* newShapedBitmap(const PegBitmap& shape, size_t bytes) {
    auto* bitmap = new (std::nothrow) PegBitmap(shape);
    if (!bitmap) return nullptr;
    bitmap->pixels = static_cast<uint8_t*>(allocate(bytes, false));
    if (!bitmap->pixels) {
        delete bitmap;
        return nullptr;
    }
    return bitmap;
}

// Whether every pixel of a 32-bit bitmap has the top byte 0.
bool opaquePixels(const PegBitmap& bitmap) {
    const auto* pixels = reinterpret_cast<const PegColour*>(bitmap.pixels);
    uint32_t tops = 0;
    for (size_t i = 0, n = size_t{bitmap.width} * bitmap.height; i < n; ++i) tops |= pixels[i];
    return (tops >> 24) == 0;
}

// Drops the transparent colour of a 32-bit bitmap when no pixel has it: the blit draws every pixel.
void dropUnusedKey(PegBitmap* bitmap) {
    if (!(bitmap->flags & kBitmapHasTransparentColour)) return;
    const auto* pixels = reinterpret_cast<const PegColour*>(bitmap->pixels);
    const PegColour* end = pixels + size_t{bitmap->width} * bitmap->height;
    if (std::find(pixels, end, bitmap->transparentColour) == end)
        bitmap->flags &= static_cast<uint8_t>(~kBitmapHasTransparentColour);
}

}  // namespace

void setTransparentColour(PegBitmap* bitmap, PegColour colour) {
    bitmap->flags |= kBitmapHasTransparentColour;
    bitmap->transparentColour = colour;
    if (bitmap->bitsPerPixel != 8 || !(bitmap->flags & kBitmapOwnPalette) || !bitmap->palette) return;
    const PegColour* found = std::find(bitmap->palette, bitmap->palette + 256, colour);
    if (found == bitmap->palette + 256)
        bitmap->flags &= static_cast<uint8_t>(~kBitmapHasTransparentColour);  // no pixel has it
    else
        bitmap->transparentColour = static_cast<uint32_t>(found - bitmap->palette);
}

bool compactBitmap(PegBitmap* bitmap) {
    if (!bitmap || !bitmap->pixels || bitmap->rowIndex || bitmap->bitsPerPixel != 32) return false;
    bitmap->paletteAlpha = opaquePixels(*bitmap) ? PegBitmap::PaletteAlpha::kOpaque : PegBitmap::PaletteAlpha::kBlended;
    dropUnusedKey(bitmap);
    const RowCopies copies =
        sharable(bitmap) ? findRowCopies(bitmap->pixels, size_t{bitmap->width} * sizeof(PegColour), bitmap->height)
                         : RowCopies{};
    const size_t shared = copies.firsts.empty() ? SIZE_MAX : sharedBytes(*bitmap, copies);
    const size_t indexed = indexedBytes(*bitmap);
    const size_t sharedIndexes = copies.firsts.empty() ? SIZE_MAX : sharedIndexesBytes(*bitmap, copies);
    if (std::min(indexed, sharedIndexes) < shared && savesAQuarter(*bitmap, std::min(indexed, sharedIndexes))) {
        auto table = std::make_unique<ColourTable>();
        if (collectColours(*bitmap, *table)) {
            if (sharedIndexes < indexed) {
                // The distinct rows first, then their indexes over them, then every row's copy.
                gatherDistinctRows(bitmap, copies);
                keepIndexes(bitmap, *table, copies.firsts.size() * bitmap->width, sharedIndexes);
                const size_t at = rowIndexAt(*bitmap, copies);
                std::memcpy(bitmap->pixels + at, copies.index.data(), copies.index.size() * sizeof(uint16_t));
                bitmap->rowIndex = reinterpret_cast<const uint16_t*>(bitmap->pixels + at);
            } else {
                keepIndexes(bitmap, *table, size_t{bitmap->width} * bitmap->height, indexed);
            }
            return true;
        }
    }
    if (shared == SIZE_MAX || !savesAQuarter(*bitmap, shared)) {
        // Kept as it is: the rest of a spare it was decoded into goes back.
        bitmap->pixels =
            static_cast<uint8_t*>(shrinkBitmapMemory(bitmap->pixels, size_t{bitmap->width} * bitmap->height * 4));
        return false;
    }
    keepRowCopies(bitmap, copies);
    return true;
}

PegBitmap* newBitmapFromIndexes(int32_t width, int32_t height, uint8_t* indexes, const PegColour* palette) {
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF) return nullptr;
    const size_t w = static_cast<size_t>(width);
    PegBitmap shape;
    shape.width = static_cast<uint16_t>(width);
    shape.height = static_cast<uint16_t>(height);
    // Rows of the same indexes are rows of the same colours; a copy holds no colour of its own.
    RowCopies copies = findRowCopies(indexes, w, shape.height);
    // Each colour numbered by its first pixel, as compactBitmap numbers them, in the distinct rows.
    auto table = std::make_unique<ColourTable>();
    int16_t renumbered[256];
    std::fill(std::begin(renumbered), std::end(renumbered), int16_t{-1});
    int32_t seen = 0;
    bool merged = false;  // two indexes of one colour
    const auto renumber = [&](size_t row) {
        for (uint8_t *p = indexes + row * w, *end = p + w; p != end; ++p) {
            int16_t& to = renumbered[*p];
            if (to < 0) {
                to = static_cast<int16_t>(table->indexOf(palette[*p]));
                merged = merged || to != seen;
                ++seen;
            }
            *p = static_cast<uint8_t>(to);
        }
    };
    for (const size_t row : copies.firsts) renumber(row);
    if (merged) {
        // Rows of different indexes may be of the same colours: found again among all of them.
        for (size_t y = 0; y < shape.height; ++y)
            if (copies.firsts[copies.index[y]] != y) renumber(y);
        copies = findRowCopies(indexes, w, shape.height);
    }
    // The distinct row a row is drawn from.
    const auto source = [&](size_t y) { return indexes + copies.firsts[copies.index[y]] * w; };
    const bool sharable = shape.height >= 2;
    const size_t shared = sharable ? sharedBytes(shape, copies) : SIZE_MAX;
    const size_t indexed = indexedBytes(shape);
    const size_t sharedIndexes = sharable ? sharedIndexesBytes(shape, copies) : SIZE_MAX;
    const size_t bytes = std::min(indexed, sharedIndexes);
    const PegColour* colours = table->colours();
    const PegBitmap::PaletteAlpha alpha =
        opaquePalette(colours) ? PegBitmap::PaletteAlpha::kOpaque : PegBitmap::PaletteAlpha::kBlended;
    if (bytes >= shared || !savesAQuarter(shape, bytes)) {
        if (shared != SIZE_MAX && savesAQuarter(shape, shared)) {
            // Each distinct row once in 32 bits, then the number of every row's copy.
            PegBitmap* bitmap = newShapedBitmap(shape, shared);
            if (!bitmap) return nullptr;
            auto* pixels = reinterpret_cast<PegColour*>(bitmap->pixels);
            for (size_t copy = 0; copy < copies.firsts.size(); ++copy) {
                const uint8_t* row = indexes + copies.firsts[copy] * w;
                for (size_t x = 0; x < w; ++x) pixels[copy * w + x] = colours[row[x]];
            }
            const size_t kept = copies.firsts.size() * w * sizeof(PegColour);
            std::memcpy(bitmap->pixels + kept, copies.index.data(), copies.index.size() * sizeof(uint16_t));
            bitmap->rowIndex = reinterpret_cast<const uint16_t*>(bitmap->pixels + kept);
            bitmap->paletteAlpha = alpha;
            return bitmap;
        }
        // Kept in 32 bits as it is: the pixels, for compactBitmap.
        PegBitmap* bitmap = newDecodedBitmap(width, height);
        if (!bitmap) return nullptr;
        for (size_t y = 0; y < shape.height; ++y) {
            const uint8_t* row = source(y);
            PegColour* pixels = reinterpret_cast<PegColour*>(bitmap->pixels) + y * w;
            for (size_t x = 0; x < w; ++x) pixels[x] = colours[row[x]];
        }
        return bitmap;
    }
    PegBitmap* bitmap = newShapedBitmap(shape, bytes);
    if (!bitmap) return nullptr;
    uint8_t* pixels = bitmap->pixels;
    if (sharedIndexes < indexed) {
        for (size_t copy = 0; copy < copies.firsts.size(); ++copy)
            std::memcpy(pixels + copy * w, indexes + copies.firsts[copy] * w, w);
        const size_t at = rowIndexAt(shape, copies);
        std::memcpy(pixels + at, copies.index.data(), copies.index.size() * sizeof(uint16_t));
        bitmap->rowIndex = reinterpret_cast<const uint16_t*>(pixels + at);
    } else {
        for (size_t y = 0; y < shape.height; ++y) std::memcpy(pixels + y * w, source(y), w);
    }
    std::memcpy(pixels + bytes - kPaletteBytes, colours, kPaletteBytes);
    bitmap->palette = reinterpret_cast<const PegColour*>(pixels + bytes - kPaletteBytes);
    bitmap->bitsPerPixel = 8;
    bitmap->flags |= kBitmapOwnPalette;
    bitmap->paletteAlpha = alpha;
    return bitmap;
}

void deleteBitmap(PegBitmap* bitmap) {
    if (!bitmap) return;
    freeBitmapMemory(bitmap->pixels);
    delete bitmap;
}

}  // namespace peg
