#include "peg/pegrowcache.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace peg {

namespace {

constexpr size_t kMostPictures = 4096;  // pictures counted, kept or not

#if defined(__linux__)
// The copies' pages: one stretch of 512 KiB, which holds most screens' copies, reserved at the first
// copy and handed out by whole pages (first fit); a copy that finds no room there gets a mapping of
// its own.
// A copy dropped gives its pages back to the system, those dropped together in one call for each
// run of them (each call makes every core that runs a thread of the program drop its stale
// translations); a page handed out again before that is used as it is. With a mapping for each
// copy instead, a visit of the service screen from the sewing screen took 3.9-4.8 ms of the UI
// thread in four runs against 3.0-3.8 ms (bench/mode_switch_time.sh; this code run twice more
// gave 3.4-4.1 ms, so the gain is of the runs' own spread); the memory at rest (15.1 MB
// anonymous, bench/startup_time.sh) is the same either way.
class Stretch {
public:
    static constexpr size_t kBytes = size_t{512} << 10;

    void* take(size_t bytes) {
        if (!reserve()) return nullptr;
        const size_t pages = (bytes + page_ - 1) / page_;
        for (size_t first = 0, run = 0; first + run < pages_;) {
            if (used(first + run)) {
                first += run + 1;
                run = 0;
            } else if (++run == pages) {
                for (size_t i = first; i < first + pages; ++i) {
                    mark(used_, i, true);
                    mark(back_, i, false);
                }
                return base_ + first * page_;
            }
        }
        return nullptr;
    }
    bool holds(const void* at) const {
        return base_ && at >= base_ && static_cast<const unsigned char*>(at) < base_ + pages_ * page_;
    }
    void give(void* at, size_t bytes) {
        const size_t first = static_cast<size_t>(static_cast<unsigned char*>(at) - base_) / page_;
        for (size_t i = first; i < first + (bytes + page_ - 1) / page_; ++i) {
            mark(used_, i, false);
            mark(back_, i, true);
        }
        owed_ = true;
    }
    // Gives the pages dropped since the last call back to the system.
    void settle() {
        if (!owed_) return;
        owed_ = false;
        for (size_t i = 0; i < pages_;) {
            if (!isSet(back_, i)) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < pages_ && isSet(back_, end)) mark(back_, end++, false);
            madvise(base_ + i * page_, (end - i) * page_, MADV_DONTNEED);
            i = end;
        }
    }

private:
    static constexpr size_t kMostPages = kBytes / 4096;
    using Bits = std::array<uint64_t, (kMostPages + 63) / 64>;
    static bool isSet(const Bits& bits, size_t i) { return (bits[i / 64] >> (i % 64)) & 1; }
    static void mark(Bits& bits, size_t i, bool on) {
        const uint64_t bit = uint64_t{1} << (i % 64);
        bits[i / 64] = on ? bits[i / 64] | bit : bits[i / 64] & ~bit;
    }
    bool used(size_t i) const { return isSet(used_, i); }
    bool reserve() {
        if (base_) return true;
        if (tried_) return false;
        tried_ = true;
        page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        if (page_ == 0 || kBytes % page_ != 0) return false;
        void* at = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (at == MAP_FAILED) return false;
        base_ = static_cast<unsigned char*>(at);
        pages_ = std::min(kBytes / page_, kMostPages);
        return true;
    }

    unsigned char* base_ = nullptr;
    size_t page_ = 0;
    size_t pages_ = 0;
    bool tried_ = false;
    bool owed_ = false;  // pages dropped and not yet given back
    Bits used_{};
    Bits back_{};  // free pages to give back
};

Stretch& stretch() {
    static Stretch* s = new Stretch;  // outlives every static bitmap
    return *s;
}
#endif

// A copy's pixels in whole pages, so that the memory of a copy dropped goes back at once.
class CopyPages {
public:
    CopyPages() = default;
    CopyPages(const CopyPages&) = delete;
    CopyPages& operator=(const CopyPages&) = delete;
    ~CopyPages() { reset(); }
    PegColour* get() const { return pixels_; }
    explicit operator bool() const { return pixels_ != nullptr; }
    bool allocate(size_t count) {
        reset();
        bytes_ = count * sizeof(PegColour);
#if defined(__linux__)
        pixels_ = static_cast<PegColour*>(stretch().take(bytes_));
        if (pixels_) return true;
        void* at = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        pixels_ = at == MAP_FAILED ? nullptr : static_cast<PegColour*>(at);
#else
        pixels_ = new (std::nothrow) PegColour[count];
#endif
        return pixels_ != nullptr;
    }
    void reset() {
        if (!pixels_) return;
#if defined(__linux__)
        if (stretch().holds(pixels_))
            stretch().give(pixels_, bytes_);
        else
            munmap(pixels_, bytes_);
#else
        delete[] pixels_;
#endif
        pixels_ = nullptr;
    }

private:
    PegColour* pixels_ = nullptr;
    size_t bytes_ = 0;
};

// Gives the pages of the copies dropped meanwhile back when it goes (with the cache's lock held);
// those a draw drops go back at the next tick.
struct Settle {
    Settle() = default;
    Settle(const Settle&) = delete;
    Settle& operator=(const Settle&) = delete;
    ~Settle() {
#if defined(__linux__)
        stretch().settle();
#endif
    }
};

// The cache's lock: one thread draws, so a draw's lookup hardly ever waits, and takes it by one
// exchange and gives it back by a store, where a mutex costs two calls and two locked operations.
// Every draw of an indexed picture takes it: the VBMI form, which copies few pictures, drew the
// sewing screen at some 1.08 of its 32-bit frame with a std::mutex and 1.11 with this lock
// (bench_uickelto2_screen, x_rgb).
class SpinLock {
public:
    void lock() {
        while (held_.exchange(true, std::memory_order_acquire))
            while (held_.load(std::memory_order_relaxed)) std::this_thread::yield();
    }
    void unlock() { held_.store(false, std::memory_order_release); }

private:
    std::atomic<bool> held_{false};
};

struct Kept {
    const uint8_t* pixels = nullptr;
    const PegColour* palette = nullptr;
    const uint16_t* rowIndex = nullptr;
    uint16_t width = 0;
    uint16_t height = 0;
    int32_t key = -1;
    uint64_t lastDraw = 0;
    uint64_t lastPass = 0;
    uint64_t lastTick = 0;
    uint64_t drawn = 0;      // pixels drawn from the picture since its ticks began
    uint64_t passDrawn = 0;  // of them, in its last pass
    uint64_t ticksFrom = 0;  // the tick its count began
    bool rested = false;     // none of it drawn in its last ticks: its next draw counts as its first
    bool looked = false;     // its ticks were looked at: a copy again takes twice its lookups drawn
    int32_t distinct = 0;    // rows, each repeated row once
    size_t bytes = 0;
    CopyPages rows;  // none until kept

    uint64_t pixelCount() const { return uint64_t{width} * height; }
    bool holds(const PegBitmap& b) const {
        return pixels == b.pixels && palette == b.palette && rowIndex == b.rowIndex && width == b.width &&
               height == b.height;
    }
};

struct Cache {
    using Pictures = std::unordered_map<const uint8_t*, Kept>;  // by pixels
    SpinLock guard;
    Pictures pictures;
    // The pictures found last, two slots for each set of pixels' addresses, the one found last
    // first: a screen draws the same few pictures pass after pass, found here without hashing
    // (entries stay put as others come), and two whose addresses share a set are both found. The
    // hash's division and a mutex took 2.5 % of a frame of 48 buttons on the copying forms.
    static constexpr size_t kSets = 8;  // setOf's three bits
    using Recent = std::pair<const uint8_t*, Kept*>;
    std::array<std::array<Recent, 2>, kSets> recent{};
    size_t budget = PegRowCache::kDefaultBudget;
    size_t used = 0;
    uint64_t clock = 0;
    uint64_t pass = 0;
    uint64_t ticks = 0;
    uint32_t slides = 0;  // slides under way
    // The pictures whose ticks end, by the tick they end at (each count begins at the tick under
    // way, so in that order): a tick looks only at the pictures due, whatever the number a screen
    // shows. An entry whose picture went or began its count again since is passed over.
    std::deque<std::pair<uint64_t, const uint8_t*>> looks;
    size_t copies = 0;

    // The address's bits mixed: pixels are often page-aligned.
    static size_t setOf(const uint8_t* pixels) {
        return static_cast<size_t>((uint64_t{reinterpret_cast<uintptr_t>(pixels)} * 0x9E3779B97F4A7C15ull) >> 61);
    }
    Kept* find(const uint8_t* pixels) {
        auto& set = recent[setOf(pixels)];
        if (set[0].first == pixels) return set[0].second;
        if (set[1].first == pixels) {
            std::swap(set[0], set[1]);
            return set[0].second;
        }
        const auto at = pictures.find(pixels);
        if (at == pictures.end()) return nullptr;
        set[1] = set[0];
        set[0] = {pixels, &at->second};
        return &at->second;
    }
    void drop(Pictures::iterator at) {
        for (auto& slot : recent[setOf(at->first)])
            if (slot.first == at->first) slot = {};
        used -= at->second.bytes;
        pictures.erase(at);
    }
    // The picture's ticks end at the tick that looks at it.
    void awaitLook(const Kept& kept) {
        // Without ticks (a screen that runs no timers) the entries of pictures gone or counted
        // again would pile up: they go once they outnumber the pictures.
        if (looks.size() >= 4 * kMostPictures)
            std::erase_if(looks, [this](const auto& look) {
                const auto at = pictures.find(look.second);
                return at == pictures.end() || at->second.ticksFrom + PegRowCache::kRestTicks != look.first;
            });
        looks.emplace_back(kept.ticksFrom + PegRowCache::kRestTicks, kept.pixels);
    }
    void dropRows(Kept& kept) {
        used -= kept.bytes;
        kept.bytes = 0;
        kept.rows.reset();
    }
    // Makes room for bytes by the copies drawn least recently, of those drawn neither in this pass
    // or the one before nor since the tick before the last: pictures that a screen draws pass after
    // pass stay kept when they overflow the budget together, rather than each pushing out the next
    // one the pass draws, also when a screen's frame takes several passes.
    bool makeRoom(size_t bytes, const Kept& wanted) {
        if (bytes > budget) return false;
        while (used + bytes > budget) {
            Kept* oldest = nullptr;
            for (auto& [pixels, k] : pictures)
                if (k.rows && &k != &wanted && k.lastPass + 1 < pass && k.lastTick + 1 < ticks &&
                    (!oldest || k.lastDraw < oldest->lastDraw))
                    oldest = &k;
            if (!oldest) return false;
            dropRows(*oldest);
        }
        return true;
    }
};

Cache& cache() {
    static Cache* c = new Cache;  // outlives every static bitmap
    return *c;
}

int32_t keyOf(const PegBitmap& b) { return b.flags & kBitmapHasTransparentColour ? int32_t(b.transparentColour) : -1; }

int32_t distinctRows(const PegBitmap& b) {
    if (!b.rowIndex) return b.height;
    return 1 + *std::max_element(b.rowIndex, b.rowIndex + b.height);
}

// The picture's distinct rows in 32 bits, looked up by the form's own index loop.
bool copyRows(Cache& c, Kept& kept, const PegBitmap& b, const BlitKernels& kernels) {
    const int32_t rows = distinctRows(b);
    const size_t count = size_t{b.width} * static_cast<size_t>(rows);
    const size_t bytes = count * sizeof(PegColour);
    // A picture of more than half the budget would push out most of the others.
    if (bytes > c.budget / 2 || !c.makeRoom(bytes, kept)) return false;
    if (!kept.rows.allocate(count)) return false;
    const int32_t key = keyOf(b);
    // The loop leaves the key's pixels as they are, here as nothing drawn; a key no index holds
    // leaves none.
    const int32_t left = key <= 0xFF ? key : -1;
    if (left >= 0) std::fill_n(kept.rows.get(), count, kDrawsNothing);
    kernels.indexRows(kept.rows.get(), b.width, b.pixels, b.width, rows, b.width, b.palette, left, nullptr, 0);
    kept.key = key;
    kept.bytes = bytes;
    kept.drawn = 0;
    kept.ticksFrom = c.ticks;
    c.awaitLook(kept);
    c.used += bytes;
    ++c.copies;
    return true;
}

}  // namespace

bool PegRowCache::draw(const PegBitmap& bitmap, PegColour* out, size_t outStride, int32_t x0, int32_t count,
                       int32_t rows, int32_t first, const BlitKernels& kernels) {
    if (bitmap.bitsPerPixel != 8 || !(bitmap.flags & kBitmapOwnPalette) || !bitmap.palette ||
        bitmap.paletteAlpha != PegBitmap::PaletteAlpha::kOpaque)
        return false;
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    Kept* found = c.find(bitmap.pixels);
    if (found && !found->holds(bitmap)) {
        c.drop(c.pictures.find(bitmap.pixels));
        found = nullptr;
    }
    // A slide's draws are looked up: only a copy kept draws, and counts, as at rest.
    if (c.slides > 0 && !(found && found->rows && found->key == keyOf(bitmap))) return false;
    if (!found) {
        if (c.pictures.size() >= kMostPictures)
            c.drop(std::min_element(c.pictures.begin(), c.pictures.end(), [](const auto& a, const auto& b) {
                return a.second.lastDraw < b.second.lastDraw;
            }));
        Kept& seen = c.pictures[bitmap.pixels];
        seen.pixels = bitmap.pixels;
        seen.palette = bitmap.palette;
        seen.rowIndex = bitmap.rowIndex;
        seen.width = bitmap.width;
        seen.height = bitmap.height;
        seen.distinct = distinctRows(bitmap);
        seen.lastDraw = ++c.clock;
        seen.lastPass = c.pass;
        seen.lastTick = c.ticks;
        seen.drawn = static_cast<uint64_t>(rows) * static_cast<uint64_t>(count);
        seen.passDrawn = seen.drawn;
        seen.ticksFrom = c.ticks;
        c.awaitLook(seen);
        return false;
    }
    Kept& kept = *found;
    const uint64_t pixels = static_cast<uint64_t>(rows) * static_cast<uint64_t>(count);
    kept.passDrawn = (kept.lastPass == c.pass ? kept.passDrawn : 0) + pixels;
    kept.lastDraw = ++c.clock;
    kept.lastPass = c.pass;
    kept.lastTick = c.ticks;
    if (kept.rested && !kept.rows) {
        // A screen shown again draws its pictures once: a copy pays only from their next draw.
        kept.rested = false;
        kept.drawn = pixels;
        kept.ticksFrom = c.ticks;
        c.awaitLook(kept);
        return false;
    }
    kept.rested = false;
    kept.drawn += pixels;
    if (kept.rows && kept.key != keyOf(bitmap)) c.dropRows(kept);
    // A copy pays once the form's sixteenths of the picture have been drawn since its ticks began;
    // once its ticks were looked at, only when twice the pixels of its distinct rows (the lookups
    // that make the copy) have been drawn within them as well: a screen shown again draws each
    // picture once, and once more a while later, and a copy made then is drawn from once before
    // its ticks let it go, which pays only where rows repeat.
    uint64_t pays = kept.pixelCount() / 16 * kernels.copyAfter;
    if (kept.looked) pays = std::max(pays, 2 * uint64_t{kept.width} * static_cast<uint64_t>(kept.distinct));
    const bool repeats = kept.passDrawn >= kept.pixelCount() / 16 * kernels.copyInPass;
    if (!kept.rows && (kept.drawn < pays || !repeats || !copyRows(c, kept, bitmap, kernels))) return false;
    kernels.copyRows(out, outStride, kept.rows.get() + x0, bitmap.width, rows, count, kept.key >= 0, kDrawsNothing,
                     true, bitmap.rowIndex, first);
    return true;
}

void PegRowCache::forget(const void* pixels) {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    const Settle settle;
    const auto at = c.pictures.find(static_cast<const uint8_t*>(pixels));
    if (at != c.pictures.end()) c.drop(at);
}

void PegRowCache::endPass() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    ++c.pass;
}

void PegRowCache::tick() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    const Settle settle;
    ++c.ticks;
    // Every kRestTicks of a picture's, its copy goes when less than a sixteenth of the picture was
    // drawn from it meanwhile, and the count begins again. A picture at rest without a copy waits
    // for no tick until it is drawn again.
    while (!c.looks.empty() && c.looks.front().first <= c.ticks) {
        const auto at = c.pictures.find(c.looks.front().second);
        c.looks.pop_front();
        if (at == c.pictures.end()) continue;
        Kept& k = at->second;
        if (c.ticks - k.ticksFrom < kRestTicks) continue;
        if (k.rows && k.drawn < k.pixelCount() / 16) c.dropRows(k);
        k.rested = k.drawn == 0;
        k.looked = true;
        k.drawn = 0;
        k.ticksFrom = c.ticks;
        if (!k.rested || k.rows) c.awaitLook(k);
    }
}

void PegRowCache::beginSlide() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    ++c.slides;
}

void PegRowCache::endSlide() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    if (c.slides > 0) --c.slides;
}

bool PegRowCache::slideRuns() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    return c.slides > 0;
}

void PegRowCache::setBudget(size_t bytes) {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    const Settle settle;
    c.budget = bytes;
    for (auto& [pixels, k] : c.pictures)
        if (k.rows && c.used > c.budget) c.dropRows(k);
}

size_t PegRowCache::budget() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    return c.budget;
}

size_t PegRowCache::copies() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    return c.copies;
}

size_t PegRowCache::used() {
    Cache& c = cache();
    std::lock_guard lock(c.guard);
    return c.used;
}

}  // namespace peg
