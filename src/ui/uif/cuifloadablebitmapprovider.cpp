/*
 * Loads pictures by name from the stream factory when they are first asked for, and shares decoded
 * ones between providers of the same name. Used providers sit in a list with the latest at the
 * front, and an index by name refers to the same providers. A provider that is destroyed can leave
 * its picture in a cache for the next one of that name. When the bitmap pool needs memory, cached
 * pictures are given up first, then those of the providers unused for longest. Raising the sources
 * counter makes remembered answers about the factory's pictures void.
 */
#include "uif/cuifloadablebitmapprovider.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "fatal/assertionfailed.h"
#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/uiftrace.h"

namespace UIF {

namespace {

CUIFLoadableBitmapProvider* listFront = nullptr;
CUIFLoadableBitmapProvider* listBack = nullptr;
// Source of the touched_ stamps, which let providers of one name be compared by last use without
// walking the list.
uint64_t touches = 0;

// Together with std::equal_to<> the is_transparent mark lets the maps be searched with a
// string_view or C string without building a std::string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
template <class T>
using ByName = std::unordered_map<std::string, T, NameHash, std::equal_to<>>;

// The listed providers of each name (mostly one). Never destroyed: providers may go at exit.
ByName<std::vector<CUIFLoadableBitmapProvider*>>& listedByName() {
    static auto* index = new ByName<std::vector<CUIFLoadableBitmapProvider*>>();
    return *index;
}

struct CachedPicture {
    peg::PegBitmap* bitmap;
    uint64_t order;  // when it was kept
};
ByName<CachedPicture>& cachedPictures() {
    static auto* cache = new ByName<CachedPicture>();
    return *cache;
}
uint64_t keeps = 0;
uint64_t sources = 0;  // counts the times the factory's pictures may have changed

// Takes over the bitmap. If the name already has a cached picture, that one stays and the new
// bitmap is deleted.
void keepPicture(const std::string& name, peg::PegBitmap* bitmap) {
    auto [at, added] = cachedPictures().try_emplace(name, CachedPicture{bitmap, ++keeps});
    if (!added) peg::deleteBitmap(bitmap);
}

// Frees the oldest cached picture of at least needed bytes, else the oldest.
bool freeCachedPicture(uint32_t needed) {
    // One pass finds both candidates. If pictures of 40, 120 and 300 bytes were kept in that
    // order, a need of 100 frees the 120; a need of 500, which none meets, frees the 40.
    ByName<CachedPicture>& cache = cachedPictures();
    auto oldest = cache.end();
    auto oldestLarge = cache.end();
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (oldest == cache.end() || it->second.order < oldest->second.order) oldest = it;
        if (CUIFStreamedBitmapProvider::bitmapByteSize(it->second.bitmap) >= needed &&
            (oldestLarge == cache.end() || it->second.order < oldestLarge->second.order))
            oldestLarge = it;
    }
    const auto chosen = oldestLarge != cache.end() ? oldestLarge : oldest;
    if (chosen == cache.end()) return false;
    peg::deleteBitmap(chosen->second.bitmap);
    cache.erase(chosen);
    return true;
}

// Whether the factory holds the picture of that name, asked once until its pictures may change.
bool factoryHolds(IUIFBitmapStreamFactory& factory, const std::string& name) {
    static auto* answers = new ByName<bool>();
    static uint64_t answered = 0;
    if (answered != sources) {
        answers->clear();
        answered = sources;
    }
    // One lookup serves both cases: a name not yet asked about is entered as false, and only then
    // is the factory asked and the entry corrected.
    auto [at, added] = answers->try_emplace(name, false);
    if (added) at->second = factory.exists(name.c_str());
    return at->second;
}

void traceImage(const char* what, const std::string& name, uint32_t size) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << what << name << " Size: " << size;
}

}  // namespace

// A new provider is neither loaded nor listed; the first touch() lists it. Each construction
// registers the same two pool callbacks, so repeating it changes nothing.
CUIFLoadableBitmapProvider::CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* fallback) {
    if (name) name_ = name;
    exchangeRetained(fallback_, fallback);
    peg::setReleaseBitmapMemory(releaseBitmapMemory);
    peg::setBitmapPoolTrace(bitmapPoolTrace);
}

CUIFLoadableBitmapProvider::~CUIFLoadableBitmapProvider() {
    exchangeRetained(fallback_, static_cast<IUIFBitmapProvider*>(nullptr));
    forgetSizes();
    unlink();
    // Only pictures marked cacheable_ outlive their provider. Clearing bitmap_ hands the picture
    // to the cache, as freeBitmap() below would otherwise free it too.
    if (cacheable_ && bitmap_ && !gif_) {
        keepPicture(name_, bitmap_);
        bitmap_ = nullptr;
    }
    freeBitmap();
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::front() { return listFront; }
CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::back() { return listBack; }

// Takes the provider out of both the list and the name index. A name left without providers is
// erased, so an index entry always has at least one.
void CUIFLoadableBitmapProvider::unlink() {
    if (!listed_) return;
    if (previous_)
        previous_->next_ = next_;
    else
        listFront = next_;
    if (next_)
        next_->previous_ = previous_;
    else
        listBack = previous_;
    next_ = previous_ = nullptr;
    listed_ = false;
    auto named = listedByName().find(name_);
    if (named == listedByName().end()) return;
    std::erase(named->second, this);
    if (named->second.empty()) listedByName().erase(named);
}

void CUIFLoadableBitmapProvider::touch() {
    if (listFront == this) {
        touched_ = ++touches;
        return;
    }
    // A listed provider that isn't the front has a predecessor, so previous_ needs no null check
    // here.
    if (listed_) {
        // Out of the list only: the index keeps it.
        previous_->next_ = next_;
        if (next_)
            next_->previous_ = previous_;
        else
            listBack = previous_;
    } else {
        listedByName()[name_].push_back(this);
    }
    next_ = listFront;
    previous_ = nullptr;
    if (listFront) listFront->previous_ = this;
    listFront = this;
    if (!listBack) listBack = this;
    listed_ = true;
    touched_ = ++touches;
}

// Doesn't count as a use: the provider found keeps its place in the list until it is touched.
CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::find(const std::string& name) {
    const auto named = listedByName().find(name);
    if (named == listedByName().end()) return nullptr;
    CUIFLoadableBitmapProvider* latest = nullptr;
    for (CUIFLoadableBitmapProvider* p : named->second)
        if (!latest || p->touched_ > latest->touched_) latest = p;
    return latest;
}

bool CUIFLoadableBitmapProvider::takeCached() {
    const auto cached = cachedPictures().find(name_);
    if (cached == cachedPictures().end()) return false;
    // Has to precede the lines below, as it also clears cacheable_. The cache entry is erased
    // without deleting the bitmap, which now belongs to this provider, and the provider's own
    // transparency is applied to it again.
    freeBitmap();
    bitmap_ = cached->second.bitmap;
    cachedPictures().erase(cached);
    applyTransparency(bitmap_);
    cacheable_ = true;
    return true;
}

void CUIFLoadableBitmapProvider::forgetSizes() {
    // Null entries stand for sizes the factory has no picture for.
    for (auto& [size, provider] : drawnFor_)
        if (provider) provider->release();
    drawnFor_.clear();
}

// Finds the picture made for exactly this size, named like "logo@100x50" and kept under the key
// 100 << 16 | 50 = 6553650. A missing picture is remembered as null, so drawing at that size
// doesn't build the name and ask again until sources changes.
CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::drawnFor(int32_t width, int32_t height) {
    if (sizesAsked_ != sources) {
        forgetSizes();
        sizesAsked_ = sources;
    }
    const uint32_t key = static_cast<uint32_t>(width) << 16 | static_cast<uint32_t>(height & 0xFFFF);
    const auto known = drawnFor_.find(key);
    if (known != drawnFor_.end()) return known->second;
    CUIFLoadableBitmapProvider* provider = nullptr;
    const std::string sized = name_ + "@" + std::to_string(width) + "x" + std::to_string(height);
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    if (factory && factoryHolds(*factory, sized)) {
        provider = new CUIFLoadableBitmapProvider(sized.c_str(), nullptr);
        // This reference is the one forgetSizes() gives back.
        provider->retain();
    }
    drawnFor_.emplace(key, provider);
    return provider;
}

// Null means that the provider's own picture is to be used: it is missing, a GIF, tiled or already
// of the right size, or there is no usable picture for the size asked.
CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::shownFor(int32_t width, int32_t height, int32_t style) {
    const peg::PegBitmap* own = pegBitmap();
    if (!own || gif_ || style == kStyleTiled || width <= 0 || height <= 0 ||
        (own->width == width && own->height == height))
        return nullptr;
    CUIFLoadableBitmapProvider* sized = drawnFor(width, height);
    // The sized picture has to leave out the same colour as this one. It is set only when it
    // differs, unpacked from transparent_ as red in bits 16 to 23, green in 8 to 15 and blue in 0
    // to 7.
    if (sized && usesTransparentColor() &&
        (!sized->usesTransparentColor() || sized->transparentColor() != transparentColor()))
        sized->setTransparentColor(static_cast<uint8_t>(transparent_ >> 16), static_cast<uint8_t>(transparent_ >> 8),
                                   static_cast<uint8_t>(transparent_));
    return sized && sized->pegBitmap() ? sized : nullptr;
}

void CUIFLoadableBitmapProvider::draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style,
                                      const peg::PegRectangle& area, peg::PegRectangle* remaining) {
    const peg::PegRectangle room = alignment.room(area);
    if (CUIFLoadableBitmapProvider* sized = shownFor(room.width(), room.height(), style)) {
        // The qualified call skips this class's draw(), so the sized provider doesn't look for a
        // sized picture of its own.
        sized->CUIFStreamedBitmapProvider::draw(thing, alignment, style, area, remaining);
        return;
    }
    CUIFStreamedBitmapProvider::draw(thing, alignment, style, area, remaining);
}

peg::PegBitmap* CUIFLoadableBitmapProvider::pegBitmapFor(int32_t width, int32_t height) {
    if (CUIFLoadableBitmapProvider* sized = shownFor(width, height, kStylePlain)) return sized->pegBitmap();
    return pegBitmap();
}

bool CUIFLoadableBitmapProvider::coversOpaque(const CUIFAlignment& alignment, int32_t style,
                                              const peg::PegRectangle& area, const peg::PegRectangle& rect) {
    const peg::PegBitmap* own = pegBitmap();
    const peg::PegRectangle room = alignment.room(area);
    // When the picture's size isn't that of the room, draw() may show another picture, so nothing
    // is promised about covering. An empty room is left to the base class.
    if (!own || (!room.isEmpty() && (own->width != room.width() || own->height != room.height()))) return false;
    return CUIFStreamedBitmapProvider::coversOpaque(alignment, style, area, rect);
}

// Tries the sources from cheapest to dearest: its own bitmap, one held by another provider of the
// name, the cache, the factory and last the fallback. The result may therefore belong to another
// provider and must not be freed by the caller.
peg::PegBitmap* CUIFLoadableBitmapProvider::pegBitmap() {
    if (peg::PegBitmap* own = CUIFStreamedBitmapProvider::pegBitmap()) {
        touch();
        return own;
    }
    // The most recently used other provider of the name that holds a bitmap.
    CUIFLoadableBitmapProvider* sharer = nullptr;
    if (const auto named = listedByName().find(name_); named != listedByName().end()) {
        for (CUIFLoadableBitmapProvider* p : named->second)
            if (p != this && p->decodedBitmap() && (!sharer || p->touched_ > sharer->touched_)) sharer = p;
    }
    if (sharer) {
        // The sharer is touched, not this provider, because its bitmap is the one in use and
        // should be among the last to be freed.
        sharer->touch();
        return sharer->decodedBitmap();
    }
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    // While failed_ is set neither cache nor factory is tried, and the fallback answers.
    if (factory && !failed_) {
        // A picture kept in the cache is not decoded again, so it is not traced as a load.
        if (!takeCached()) {
            if (initFromReader(factory->openStream(name_.c_str()))) {
                // Only a picture decoded from the stream may go to the cache later; one read
                // through openBitmap() leaves cacheable_ false and goes with its provider.
                cacheable_ = !gif_;
                traceImage("Load Image: ", name_, bitmapByteSize(decodedBitmap()));
            } else {
                size_t length = 0;
                const uint8_t* bytes = factory->openBitmap(name_.c_str(), length);
                if (bytes) initFromStream(bytes, length);
            }
        }
        touch();
        if (peg::PegBitmap* decoded = decodedBitmap()) return decoded;
    }
    return fallback_ ? fallback_->pegBitmap() : nullptr;
}

void CUIFLoadableBitmapProvider::freeBitmap() {
    // The mark belongs to the bitmap being freed and must not carry over to one loaded later in
    // another way.
    cacheable_ = false;
    CUIFStreamedBitmapProvider::freeBitmap();
}

void CUIFLoadableBitmapProvider::freeResources() {
    deleteBitmap();
    if (fallback_) fallback_->freeResources();
    for (auto& [size, provider] : drawnFor_)
        if (provider) provider->freeResources();
}

CUIFLoadableBitmapProvider* getStreamedBitmap(const char* name) {
    const std::string wanted = name ? name : "";
    if (CUIFLoadableBitmapProvider* listed = CUIFLoadableBitmapProvider::find(wanted)) return listed;
    auto* provider = new CUIFLoadableBitmapProvider(name, nullptr);
    // Puts the new provider in the index, so that the next call with this name finds it instead of
    // making another.
    provider->touch();
    return provider;
}

void freeAllStreamedBitmaps() {
    for (CUIFLoadableBitmapProvider* p = listFront; p; p = p->next()) p->deleteBitmap();
    dropCachedPictures();
    // Redrawing the whole area makes the visible providers ask for their pictures again, which
    // loads them anew.
    if (peg::PegPresentationManager* manager = peg::getPresentationManager())
        CUIFWidget::invalidateArea(manager->realRect());
}

bool dropCachedPictures() {
    // Raised even when the cache is empty, since the remembered factory answers and sized
    // providers have to be renewed in any case.
    ++sources;
    const bool any = !cachedPictures().empty();
    for (auto& [name, picture] : cachedPictures()) peg::deleteBitmap(picture.bitmap);
    cachedPictures().clear();
    return any;
}

size_t cachedPictureCount() { return cachedPictures().size(); }

uint64_t pictureSources() { return sources; }

// Frees at most one picture per call and tells whether it did. The first pass from the back of the
// list takes only bitmaps of at least the needed size, the second takes any, so a smaller one goes
// only when no large one could be freed.
bool releaseBitmapMemory(uint32_t needed) {
    TQX_CHECK(needed != 0);
    // The pictures no provider holds go first.
    if (freeCachedPicture(needed)) return true;
    for (int pass = 0; pass < 2; ++pass) {
        for (CUIFLoadableBitmapProvider* p = listBack; p;) {
            // Read before deleteBitmap(), so that the walk doesn't depend on the state of p
            // afterwards.
            CUIFLoadableBitmapProvider* toward = p->previous();
            const peg::PegBitmap* bitmap = p->decodedBitmap();
            const uint32_t size = CUIFStreamedBitmapProvider::bitmapByteSize(bitmap);
            if (bitmap && (pass == 1 || size >= needed)) {
                traceImage("Free Image: ", p->name(), size);
                // A bitmap that can't be deleted now returns false here, and the search goes on
                // with the next provider.
                if (p->deleteBitmap()) return true;
            }
            p = toward;
        }
    }
    return false;
}

void bitmapPoolTrace(int32_t event, uint32_t bytes) {
    // Heap events are traced as warnings, pool events as information only.
    const int32_t level =
        event == peg::kPoolHeapAllocated || event == peg::kPoolHeapFreed ? TCSI::TL_WARNING : TCSI::TL_INFO;
    auto writer = trace.writer(level, TCSI::TC_DEFAULT);
    BTI::ITypedWriter* w = writer.get();
    if (!w) return;
    switch (event) {
        case peg::kPoolHeapAllocated:
            *w << "BitmapPool: Allocated in heap: " << bytes;
            break;
        case peg::kPoolAllocated:
            *w << "BitmapPool: Allocated in pool: " << bytes;
            break;
        case peg::kPoolHeapFreed:
            *w << "BitmapPool: Deallocated from heap";
            break;
        case peg::kPoolFreed:
            *w << "BitmapPool: Deallocated from pool: " << bytes;
            break;
        default:
            break;
    }
}

}  // namespace UIF
