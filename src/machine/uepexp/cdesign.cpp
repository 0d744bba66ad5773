/*
 * Keeps one design as a chain of colour layers with linked stitch nodes, fills it from the byte
 * pairs of an EXP stream, and places, recalculates and regroups it. Reading runs a small state
 * machine and chains a further design at a separator. A scaling keeps an unscaled copy of the
 * layers beside the scaled ones, and the recalculation builds the replacement stitches from that
 * copy. The stitch limit covers the whole combination, because hidden jumps arise at the borders
 * between layers and designs. Mapping and applying recalculated stitches therefore need the owning
 * combined design to be set.
 */
#include "uepexp/cdesign.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "seri/iinputstreamer.h"
#include "uepexp/ccombineddesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayer.h"
#include "uepexp/cstoplayeriterator.h"
#include "uepexp/cueprecalculatestitchdata.h"
#include "msbi/cebystitchdata.h"
#include "uepexp/uepexptrace.h"

namespace UEPExp {

namespace {

// Atomic, so designs made on different threads get different ids. Counting starts at 1 because the
// combined design reports 0 as its own id.
std::atomic<uint32_t> gNextId{1};

// Longest brand and name taken from a colour block, the closing zero not counted. A longer brand
// leaves the whole layer unchanged, a longer name just the name.
constexpr int kMaxBrand = 79;
constexpr int kMaxName = 499;
constexpr uint32_t kCloneHeadroom = 1000;
constexpr int kLongestMove = 127;  // the longest move that is not split

// Moves are stored as two's complement bytes: 0x05 is 5, 0xFB is -5.
int32_t signedByte(uint8_t b) { return static_cast<int8_t>(b); }

// Length of the zero-terminated text at p within end, or -1 when unterminated.
int32_t boundedLength(const uint8_t* p, const uint8_t* end) {
    // The search stops at end, so a text without its zero is not read past its record. p must not
    // lie behind end, since the difference is turned into an unsigned size.
    const void* zero = std::memchr(p, 0, static_cast<size_t>(end - p));
    return zero != nullptr ? static_cast<int32_t>(static_cast<const uint8_t*>(zero) - p) : -1;
}

// A transform as the nodes take it: by translation, or the full matrix, in floats.
struct Mapping {
    // The factors are compared after the conversion to float, so one that differs from 1 by less
    // than a float can show still counts as a pure translation.
    explicit Mapping(const UEPI::CUepTransform& t)
        : m11(static_cast<float>(t.m11)),
          m12(static_cast<float>(t.m12)),
          m21(static_cast<float>(t.m21)),
          m22(static_cast<float>(t.m22)),
          tx(static_cast<float>(t.tx)),
          ty(static_cast<float>(t.ty)),
          translationOnly(m11 == 1.0f && m12 == 0.0f && m21 == 0.0f && m22 == 1.0f) {}
    void apply(float& x, float& y) const {
        if (translationOnly) {
            x += tx;
            y += ty;
        } else {
            // The second row needs the x from before the mapping. With a quarter turn (m12 = -1,
            // m21 = 1), (3, 4) gives x = -4 and then y = 3, not -4.
            const float ox = x;
            x = m11 * ox + m12 * y + tx;
            y = m21 * ox + m22 * y + ty;
        }
    }
    // The factors must stay declared before translationOnly, which is computed from them: members
    // are initialised in the order of their declaration.
    float m11, m12, m21, m22, tx, ty;
    bool translationOnly;
};

// Hidden nodes are moved along with the visible ones. Callers whose mapping changes lengths remove
// the hidden ones first.
void mapLayers(CStopLayer* first, const Mapping& m) {
    for (CStopLayer* layer = first; layer != nullptr; layer = layer->getNext()) {
        for (CStitchCoord* node = layer->getFirstStitch(); node != nullptr; node = node->next)
            m.apply(node->x, node->y);
    }
}

std::string aboveTheLimit(const char* what) {
    return std::string(what) + " refused: it takes the combination above " + std::to_string(CDesign::kMaxStitches) +
           " stitches";
}

// The byte pairs of an EXP stream: straight from the stream's memory where it
// shows its bytes, else read pair by pair. The pairs taken from memory are
// moved past before the reader returns or reads on, so the stream ends where
// reading pair by pair would leave it.
class CPairSource {
public:
    // The peek stands in the body on purpose. In the initialiser list it would run before the
    // default initialiser of length_, which would then set the length back to 0.
    explicit CPairSource(SERI::IInputStreamer& input) : input_(input) { bytes_ = input.peekBytes(length_); }
    // The bytes handed out from memory are still unread for the stream itself, so they are skipped
    // here at the latest. A copy would skip them a second time, hence no copying.
    ~CPairSource() { moveOn(); }
    CPairSource(const CPairSource&) = delete;
    CPairSource& operator=(const CPairSource&) = delete;

    // False when the stream holds no whole pair more.
    bool next(uint8_t (&pair)[2]) {
        // With 5 bytes in memory two pairs come from here; the fifth byte is left to readOn(),
        // which may join it with a byte the stream delivers later.
        if (bytes_ != nullptr && taken_ + 2 <= length_) {
            pair[0] = static_cast<uint8_t>(bytes_[taken_]);
            pair[1] = static_cast<uint8_t>(bytes_[taken_ + 1]);
            taken_ += 2;
            return true;
        }
        // A pair comes back as 0 to 65535, so a negative value can stand for the end without
        // clashing with data.
        const int32_t read = readOn();
        if (read < 0) return false;
        pair[0] = static_cast<uint8_t>(read);
        pair[1] = static_cast<uint8_t>(read >> 8);
        return true;
    }

private:
    // The next pair as the stream reads it, its first byte low; -1 when there
    // is none. Handed back by value, so that the caller's pair can stay in
    // registers.
    [[gnu::noinline]] int32_t readOn() {
        // The stream still stands at the first peeked byte, so the pairs already used must be
        // skipped before it reads. After that the memory is given up and the rest goes pair by
        // pair.
        moveOn();
        bytes_ = nullptr;
        uint8_t read[2];
        if (input_.readBytes(reinterpret_cast<char*>(read), 2) != 2) return -1;
        return read[0] | (read[1] << 8);
    }

    void moveOn() {
        // Resetting the count keeps the destructor from skipping the same bytes again after
        // readOn() has done so.
        if (taken_ != 0) input_.skipBytes(taken_);
        taken_ = 0;
    }

    SERI::IInputStreamer& input_;
    const char* bytes_ = nullptr;
    int32_t length_ = 0;
    int32_t taken_ = 0;
};

}  // namespace

// fetch_add hands out the old value and raises the counter in one step, so two constructors cannot
// draw the same id.
CDesign::CDesign(OMThread* recalculationThread) : id_(gNextId.fetch_add(1)), recalculationThread_(recalculationThread) {
    recalcParams_.upToDate = true;
}

// The qualified call states that no override can run here. The design chained behind is not
// deleted; whoever holds the chain must do that, as read() does for a refused stream.
CDesign::~CDesign() { CDesign::clear(); }

// The successor is fetched before its layer is deleted, since the link goes with the layer. A null
// chain does nothing.
void CDesign::deleteLayers(CStopLayer* first) {
    while (first != nullptr) {
        CStopLayer* next = first->getNext();
        delete first;
        first = next;
    }
}

// The recalculation goes before the callback, because it was given that callback and could still
// report to it. Id, name, recalculation parameters, refusal flags and the link to the next design
// stay as they are.
void CDesign::clear() {
    CUepRecalculateStitchData::releaseRecalculation(recalculation_);
    recalculation_ = nullptr;
    delete progressCallback_;
    progressCallback_ = nullptr;
    deleteLayers(stopLayers_);
    stopLayers_ = nullptr;
    droppedLayers_.clear();
    deleteLayers(unscaledStopLayers_);
    unscaledStopLayers_ = nullptr;
    clearExtentCache();
    scaleX_ = 1.0;
    scaleY_ = 1.0;
}

// Without this copy recalculateStitches() reports success at once and changes nothing, until a
// scaling or new parameters make another copy.
void CDesign::dropUnscaledStopLayers() {
    deleteLayers(unscaledStopLayers_);
    unscaledStopLayers_ = nullptr;
}

// An empty rectangle means "not measured". Whatever adds, removes or moves nodes must clear both
// caches or move them along.
void CDesign::clearExtentCache() {
    sewnExtent_.clear();
    fullExtent_.clear();
}

UEPI::CUepRect CDesign::getExtent(bool sewnOnly) {
    UEPI::CUepRect& cache = sewnOnly ? sewnExtent_ : fullExtent_;
    // Measured on first demand. A design whose extent really is empty is measured again at each
    // call, because empty also stands for "unknown".
    if (cache.isEmpty() && stopLayers_ != nullptr) {
        cache = stopLayers_->getExtent(sewnOnly);
        for (CStopLayer* layer = stopLayers_->getNext(); layer != nullptr; layer = layer->getNext()) {
            cache.unite(layer->getExtent(sewnOnly));
        }
    }
    return cache;
}

UEPI::CStitchIteratorAccess CDesign::getStitchIterator() {
    return UEPI::CStitchIteratorAccess(new CStitchIterator(stopLayers_));
}

UEPI::CStopLayerIteratorAccess CDesign::getStopLayerIterator() {
    return UEPI::CStopLayerIteratorAccess(new CStopLayerIterator(stopLayers_));
}

// Copies the layers in order and links them through the tail. A layer that cannot be cloned ends
// the copy, so the result can be shorter than the source, or null.
CStopLayer* CDesign::cloneStopLayers(const CStopLayer* first) {
    CStopLayer* head = nullptr;
    CStopLayer* tail = nullptr;
    for (const CStopLayer* layer = first; layer != nullptr; layer = layer->getNext()) {
        CStopLayer* copy = layer->clone();
        if (copy == nullptr) break;
        if (tail == nullptr) {
            head = copy;
        } else {
            tail->setNext(copy);
        }
        tail = copy;
    }
    return head;
}

void CDesign::setRecalculationParameters(const UEPI::CUepRecalcParams& params) {
    recalcParams_ = params;
    // An existing copy is kept, because the current layers may have been scaled since it was
    // taken. Hidden stitches are taken out of a new one: they fit the present positions, and the
    // recalculation splits long moves itself.
    if (recalcParams_.needsRecalculation() && unscaledStopLayers_ == nullptr) {
        unscaledStopLayers_ = cloneStopLayers(stopLayers_);
        if (unscaledStopLayers_ != nullptr) CStitchIterator(unscaledStopLayers_).removeHiddenStitches();
    }
}

// Counts the nodes ahead of the first one with function 0: functions 1, 1, 0 give 2. When no node
// has function 0 the result is the number of nodes visited.
int CDesign::getFirstStitchIndex() {
    CStitchIterator stitches(stopLayers_);
    int index = 0;
    while (CStitchCoord* node = stitches.advance()) {
        if (node->function == 0) break;
        ++index;
    }
    return index;
}

// The factors gather over several transforms, so two scalings by 1.5 are judged as 2.25. A factor
// exactly on a bound needs no recalculation on its account.
bool CDesign::needsRecalculation() {
    return scaleX_ < minScale_ || scaleX_ > maxScale_ || scaleY_ < minScale_ || scaleY_ > maxScale_ ||
           recalcParams_.needsRecalculation();
}

CDesign::CRecalculateStitchDataProgressCB::CRecalculateStitchDataProgressCB(CDesign* design) : design_(design) {
    TQX_CHECK(design != nullptr);
}

void CDesign::CRecalculateStitchDataProgressCB::onProgress(int percent) {
    if (outer_ != nullptr) outer_->onProgress(percent);
}

// The new stitches are put in place before the outer callback hears of the end, so it already sees
// the result. A failed run leaves the scaled stitches, the factors and the unscaled copy, and can
// be repeated.
void CDesign::CRecalculateStitchDataProgressCB::onFinished(bool success) {
    if (success && recalculation_ != nullptr) design_->applyRecalculatedStitches(recalculation_->takeStitchData());
    if (outer_ != nullptr) outer_->onFinished(success);
}

void CDesign::setRecalculationThread(OMThread* thread) {
    recalculationThread_ = thread;
    // Withdrawing the thread ends the recalculation. Both links of the callback are cut first, so
    // that a late report reaches neither the former caller nor the stitches. The callback object
    // stays for a later run.
    if (thread == nullptr && recalculation_ != nullptr) {
        if (progressCallback_ != nullptr) {
            progressCallback_->setOuter(nullptr);
            progressCallback_->setRecalculation(nullptr);
        }
        CUepRecalculateStitchData::releaseRecalculation(recalculation_);
        recalculation_ = nullptr;
    }
}

UEPI::IUepStopWorkCB* CDesign::recalculateStitches(UEPI::IUepProgressCB* progress) {
    // With nothing to recalculate, or no thread to do it, success is reported before this returns.
    // Callers must be ready for a callback during the call, and for the null result.
    if (!needsRecalculation() || unscaledStopLayers_ == nullptr || recalculationThread_ == nullptr) {
        if (progress != nullptr) progress->onFinished(true);
        return nullptr;
    }
    if (recalculation_ == nullptr) recalculation_ = new CUepRecalculateStitchData(recalculationThread_);
    if (progressCallback_ == nullptr) progressCallback_ = new CRecalculateStitchDataProgressCB(this);
    // A pending request is aborted while its own caller is still the one told.
    recalculation_->stopWork();
    progressCallback_->setOuter(progress);
    progressCallback_->setRecalculation(recalculation_);
    // The walk covers the unscaled copy, so the gathered factors are handed over with it. The
    // visible layers stay untouched until the run has finished.
    CStitchIterator unscaled(unscaledStopLayers_);
    unscaled.splitLongMoves(127, false);
    return recalculation_->startRecalculation(unscaled, static_cast<float>(scaleX_), static_cast<float>(scaleY_),
                                              recalcParams_, progressCallback_);
}

// Rebuilds the layers from the recalculated relative moves, takes the thread data over from the
// old layers in order, and shifts the result onto the old first stitch. The old layers are kept
// until the new ones have passed the stitch limit.
void CDesign::applyRecalculatedStitches(const MMU::CRcPtr<MSBI::CEbyStitchData>& data) {
    // The scaling counts as done from here on, even when no data came. In that case the present
    // stitches stay, without their hidden ones.
    scaleX_ = 1.0;
    scaleY_ = 1.0;
    recalcParams_.markUpToDate();
    deleteLayers(unscaledStopLayers_);
    unscaledStopLayers_ = nullptr;
    if (stopLayers_ != nullptr) CStitchIterator(stopLayers_).removeHiddenStitches();
    if (data.isNull()) return;

    CStopLayer* old = stopLayers_;
    auto copyThread = [](CStopLayer& to, CStopLayer& from) {
        to.setRed(from.getRed());
        to.setGreen(from.getGreen());
        to.setBlue(from.getBlue());
        to.setBrand(from.getBrand());
        to.setNumber(from.getNumber());
        to.setName(from.getName());
    };
    // When no layer can be made, the old layers remain in place.
    auto* first = new (std::nothrow) CStopLayer(255, 30, 150);
    if (first == nullptr) return;
    if (old != nullptr) copyThread(*first, *old);
    CStopLayer* nextOld = old != nullptr ? old->getNext() : nullptr;
    CStopLayer* layer = first;
    // The data holds moves, so a node for the starting point is needed as well: count moves give
    // count + 1 nodes.
    CStitchCoord* last = CStitchCoord::create();
    const uint32_t count = data->getCount();
    if (last != nullptr) {
        last->function = count > 0 && data->getCode(0) == 1 ? 1 : 0;
        layer->firstStitchRef() = last;
    }
    float penX = 0.0f;
    float penY = 0.0f;
    for (uint32_t i = 0; i < count && last != nullptr; ++i) {
        // The signed moves add up to positions: the bytes 100, 50 and 0xF6 put x at 100, 150 and
        // 140.
        penX += static_cast<float>(static_cast<int8_t>(data->getX(i)));
        penY += static_cast<float>(static_cast<int8_t>(data->getY(i)));
        const uint8_t code = data->getCode(i);
        CStitchCoord* node = CStitchCoord::create();
        if (node == nullptr) break;
        node->x = penX;
        node->y = penY;
        // Code 2 opens a new layer. Its node becomes that layer's first one and is not linked
        // behind the last node: the chain of layers makes the connection, and each layer holds its
        // own nodes.
        if (code == 2) {
            node->function = 1;
            // Colours for layers beyond the old ones are stepped on from the previous layer: 255,
            // 30, 150 gives 60, 120, 230. If an old layer is left, its thread data replaces them.
            auto* next = new (std::nothrow) CStopLayer(static_cast<unsigned char>((layer->getRed() + 60) % 255),
                                                       static_cast<unsigned char>((layer->getGreen() + 90) % 255),
                                                       static_cast<unsigned char>((layer->getBlue() + 80) % 255));
            if (next == nullptr) {
                // The node hangs in no layer yet, so it has to be given back by hand.
                CStitchCoord::destroy(node);
                break;
            }
            if (nextOld != nullptr) {
                copyThread(*next, *nextOld);
                nextOld = nextOld->getNext();
            }
            next->firstStitchRef() = node;
            layer->setNext(next);
            layer = next;
        } else {
            node->function = code == 1 ? 1 : 0;
            last->next = node;
        }
        last = node;
    }
    // The last stitch keeps the function it had before, so the design ends in the same way as the
    // old one.
    CStitchCoord* oldLast = old != nullptr ? CStitchIterator(old).getLastStitch() : nullptr;
    if (last != nullptr && oldLast != nullptr) last->function = oldLast->function;
    const CStitchCoord* oldFirst = old != nullptr ? old->getFirstStitch() : nullptr;
    const CStitchCoord* newFirst = first->getFirstStitch();
    UEPI::CUepTransform move;
    if (oldFirst != nullptr && newFirst != nullptr) {
        // The shift is taken between whole positions. With the old first stitch at x = 120 and the
        // new one at 0, tx becomes 120.
        move.tx = static_cast<double>(CStitchCoord::whole(oldFirst->x)) - CStitchCoord::whole(newFirst->x);
        move.ty = static_cast<double>(CStitchCoord::whole(oldFirst->y)) - CStitchCoord::whole(newFirst->y);
    }
    // The new layers go in before the count, because the count walks the designs of the
    // combination, this one included.
    stopLayers_ = first;
    clearExtentCache();
    TQX_CHECK(combinedDesign_ != nullptr);
    mapStitches(move);
    if (storedStitches(combinedDesign_->getFirstDesign()) > kMaxStitches) {
        // The scaled stitches stay.
        trace(TCSI::TL_ERROR, aboveTheLimit("Recalculation"));
        combinedDesign_->countRefusal();
        // Swapping the two pointers lets the one deletion below remove whichever chain lost.
        stopLayers_ = old;
        old = first;
    }
    deleteLayers(old);
    clearExtentCache();
    // The hidden jumps were removed above and depend on the neighbours, so they are made anew for
    // the whole combination. The trims are marked after that, and the extents cleared again
    // because nodes were added.
    combinedDesign_->prepareStitches();
    CStitchIterator(stopLayers_).markAutoTrims(true);
    clearExtentCache();
}

void CDesign::resetFirstStitchFunction() {
    if (stopLayers_ != nullptr && stopLayers_->getFirstStitch() != nullptr) stopLayers_->getFirstStitch()->function = 0;
}

// Null leaves the present name; an empty text replaces it.
void CDesign::setName(const char* name) {
    if (name != nullptr) name_ = name;
}

int CDesign::countStitches() { return CStitchIterator(stopLayers_).getCount(); }

bool CDesign::allowsTransform(const UEPI::CUepTransform& t) {
    TQX_CHECK(combinedDesign_ != nullptr);
    CDesign* first = combinedDesign_->getFirstDesign();
    // A translation of the only design moves no border between designs.
    if (first == nullptr || (first == this && next_ == nullptr && Mapping(t).translationOnly)) return true;
    // Counted as if the transform were already applied, without touching a node, so a refusal has
    // nothing to undo.
    const uint32_t after = storedStitches(first, this, &t);
    // A combination already above the limit may still be transformed as long as its count does not
    // grow. Otherwise it could not even be moved or made smaller.
    if (after <= kMaxStitches || after <= storedStitches(first)) return true;
    trace(TCSI::TL_ERROR, aboveTheLimit("Transformation"));
    combinedDesign_->countRefusal();
    return false;
}

void CDesign::transform(const UEPI::CUepTransform& t) {
    if (allowsTransform(t)) applyTransform(t);
}

// Moves the nodes without looking at the limit; that check belongs to the caller. Both scale
// factors must be above 0.
void CDesign::mapStitches(const UEPI::CUepTransform& t) {
    TQX_CHECK(t.scaleX > 0.0 && t.scaleY > 0.0 && combinedDesign_ != nullptr);
    const bool scaling = t.scaleX != 1.0 || t.scaleY != 1.0;
    if (scaling) {
        // The copy has to be taken before the nodes are mapped below. Later scalings find it in
        // place and just multiply the factors: 1.5 and then 2 give 3 relative to the copy.
        if (unscaledStopLayers_ == nullptr) {
            unscaledStopLayers_ = cloneStopLayers(stopLayers_);
            if (unscaledStopLayers_ != nullptr) CStitchIterator(unscaledStopLayers_).removeHiddenStitches();
        }
        scaleX_ *= t.scaleX;
        scaleY_ *= t.scaleY;
    }
    const Mapping m(t);
    if (m.translationOnly) {
        mapLayers(stopLayers_, m);
        const auto dx = static_cast<int32_t>(t.tx);
        const auto dy = static_cast<int32_t>(t.ty);
        // Translation shifts the known rectangles instead of measuring anew. An empty one stands
        // for "unknown" and must stay empty.
        if (!sewnExtent_.isEmpty()) sewnExtent_.move(dx, dy);
        if (!fullExtent_.isEmpty()) fullExtent_.move(dx, dy);
    } else {
        // Other mappings change lengths and borders, so the old split points no longer fit. They
        // are removed in the whole combination, since its designs are connected by jumps too.
        if (CDesign* first = combinedDesign_->getFirstDesign()) CStitchIterator(first).removeHiddenStitches();
        clearExtentCache();
        mapLayers(stopLayers_, m);
        bool started = false;
        for (CStopLayer* layer = stopLayers_; layer != nullptr; layer = layer->getNext()) {
            const UEPI::CUepRect r = layer->getExtent(true);
            if (r.isEmpty()) continue;
            if (!started) {
                // The first rectangle is assigned, not united, so the cleared one plays no part in
                // the result. The full extent stays cleared and is measured on demand.
                sewnExtent_ = r;
                started = true;
            } else {
                sewnExtent_.unite(r);
            }
        }
    }
    // The copy follows transforms without scaling. A scaling is left out of it because its factors
    // are kept separately; applying it here as well would scale the stitches twice in the
    // recalculation.
    if (!scaling && unscaledStopLayers_ != nullptr) mapLayers(unscaledStopLayers_, m);
}

// Works out what a layer will store once prepared, leaving its nodes alone. The last position
// carries over from call to call, so layers must be added in sewing order. False means the walk
// ends at this layer.
bool CDesign::CStoredCount::add(const CStopLayer& layer, bool startsDesign, bool joined, const UEPI::CUepTransform* t) {
    // The count stops at 2, as it matters just whether a layer has no visible node, one, or
    // several.
    uint32_t visible = 0;
    for (const CStitchCoord* node = layer.getFirstStitch(); node != nullptr && visible < 2; node = node->next)
        visible += node->isVisible() ? 1 : 0;
    // The walks of the preparation and of the writer end at a layer without nodes.
    if (visible == 0) return false;
    const Mapping m(t != nullptr ? *t : UEPI::CUepTransform());
    // A joined layer continues the one before it, so it has no border and gets no border jumps.
    bool layerStart = !joined;
    for (const CStitchCoord* node = layer.getFirstStitch(); node != nullptr; node = node->next) {
        if (!node->isVisible()) continue;
        float x = node->x;
        float y = node->y;
        if (t != nullptr) m.apply(x, y);
        if (started_) {
            // The two jumps at the previous position before a layer that starts elsewhere.
            if (layerStart && visible > 1 && (x != x_ || y != y_)) count_ += 2;
            // A cheap test that spares short moves the call. A move of exactly 127 passes it too,
            // and countSplitJumps decides.
            if (std::fabs(double{x} - x_) >= kLongestMove || std::fabs(double{y} - y_) >= kLongestMove)
                count_ += CStitchIterator::countSplitJumps(x_, y_, x, y, kLongestMove);
        }
        // A design's first node is where the one before ended: it is not stored.
        if (!startsDesign) ++count_;
        // Just the first visible node of a design goes uncounted, so three close nodes in one
        // layer add 2. Its position is still noted, because the next move starts there.
        startsDesign = false;
        x_ = x;
        y_ = y;
        started_ = true;
        layerStart = false;
    }
    return true;
}

namespace {

// The stored stitches of the designs from first on (up to end), the nodes of
// each design that placedBy names placed by its transform.
template <typename PlacedBy>
uint32_t countStored(CDesign* first, const PlacedBy& placedBy, const CDesign* end) {
    // One counter runs through all designs walked, so the moves and jumps from the end of one
    // design to the start of the next are included.
    CDesign::CStoredCount count;
    for (CDesign* design = first; design != end && design != nullptr; design = design->getNext()) {
        const UEPI::CUepTransform* own = placedBy(design);
        bool startsDesign = true;
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            // The total so far is the answer here: what lies behind a layer without visible nodes
            // is not reached by the later walks.
            if (!count.add(*layer, startsDesign, false, own)) return count.total();
            startsDesign = false;
        }
        if (startsDesign) break;  // a design without layers ends the walk
    }
    return count.total();
}

}  // namespace

uint32_t CDesign::storedStitches(CDesign* first, const CDesign* mapped, const UEPI::CUepTransform* t,
                                 const CDesign* end) {
    // Without a named design the transform applies to the whole chain; with a null transform the
    // nodes count where they are.
    return countStored(
        first, [&](const CDesign* design) { return mapped == nullptr || mapped == design ? t : nullptr; }, end);
}

uint32_t CDesign::storedStitches(CDesign* first, const std::vector<const CDesign*>& mapped,
                                 const UEPI::CUepTransform& t) {
    return countStored(
        first,
        [&](const CDesign* design) {
            return std::find(mapped.begin(), mapped.end(), design) != mapped.end() ? &t : nullptr;
        },
        nullptr);
}

uint32_t CDesign::colourEntryBytes(const CStopLayer& layer) {
    // The cast opens the layer for its getters; nothing is changed.
    auto& thread = const_cast<CStopLayer&>(layer);
    // The 11 bytes are the 9 fixed ones of a record plus the two closing zeros. A brand of 3 and a
    // name of 3 characters take 17.
    return static_cast<uint32_t>(11 + std::strlen(thread.getBrand()) + std::strlen(thread.getName()));
}

uint32_t CDesign::colourBytes(const CDesign* first, const CDesign* end) {
    // Summed in 64 bits and capped at the end, so that a huge total cannot wrap round to a small
    // one that would seem to fit.
    uint64_t bytes = 0;
    for (const CDesign* design = first; design != end && design != nullptr; design = design->next_) {
        for (const CStopLayer* layer = design->stopLayers_; layer != nullptr; layer = layer->getNext())
            bytes += colourEntryBytes(*layer);
    }
    return bytes < UINT32_MAX ? static_cast<uint32_t>(bytes) : UINT32_MAX;
}

// Draws on the layers that the colour block has room for. An empty budget marks the design as
// refused, and the second flag tells that layers, not stitches, were the reason.
bool CDesign::takeLayer() {
    if (layersLeft_ == 0) {
        refused_ = true;
        refusedForLayers_ = true;
        return false;
    }
    --layersLeft_;
    return true;
}

// The factors are relative to the unscaled copy, so they belong together with it: clone() takes
// over both.
void CDesign::copyScaleFrom(const CDesign& other) {
    scaleX_ = other.scaleX_;
    scaleY_ = other.scaleY_;
    recalcParams_ = other.recalcParams_;
}

CDesign* CDesign::clone() {
    // Checked before anything is built, as a copy could otherwise end part way. A design of 5000
    // stitches needs 6000 free nodes; with fewer the result is null.
    if (CStitchCoord::getFreeCapacity() < static_cast<uint32_t>(countStitches()) + kCloneHeadroom) return nullptr;
    auto* copy = new CDesign(recalculationThread_);
    copy->copyScaleFrom(*this);
    copy->stopLayers_ = cloneStopLayers(stopLayers_);
    copy->unscaledStopLayers_ = cloneStopLayers(unscaledStopLayers_);
    copy->setName(getName());
    return copy;
}

// The index runs on over the chained designs: behind a design with 3 layers, index 4 is the second
// layer of the next one.
CStopLayer* CDesign::findStopLayer(int index) {
    if (index < 0) return nullptr;
    for (CDesign* design = this; design != nullptr; design = design->next_) {
        for (CStopLayer* layer = design->stopLayers_; layer != nullptr; layer = layer->getNext()) {
            if (index-- == 0) return layer;
        }
    }
    return nullptr;
}

// Finds a layer by its place in the stream, with the layers removed after reading still counted.
// If A, B, C were read and B was dropped, 0 gives A, 1 gives null and 2 gives C.
CStopLayer* CDesign::findReadLayer(int index) {
    if (index < 0) return nullptr;
    for (CDesign* design = this; design != nullptr; design = design->next_) {
        auto gone = design->droppedLayers_.begin();
        const auto end = design->droppedLayers_.end();
        CStopLayer* layer = design->stopLayers_;
        for (int position = 0;; ++position) {
            const bool dropped = gone != end && *gone == position;
            // The end of a design is reached when no layer is left and none was dropped at this
            // position. Layers dropped at its end thus still use up an index, and the next
            // design's layers keep theirs.
            if (!dropped && layer == nullptr) break;
            if (index-- == 0) return dropped ? nullptr : layer;
            if (dropped) {
                ++gone;
            } else {
                layer = layer->getNext();
            }
        }
    }
    return nullptr;
}

// Removes layers with fewer than two nodes. The slot is the link leading to the current layer, so
// the first layer can go like the others.
void CDesign::removeShortLayers() {
    CStopLayer** slot = &stopLayers_;
    // The position advances for removed layers too. The dropped positions are thus places in the
    // stream in rising order, as findReadLayer() relies on.
    for (int position = 0; *slot != nullptr; ++position) {
        CStopLayer* layer = *slot;
        const CStitchCoord* first = layer->getFirstStitch();
        if (first == nullptr || first->next == nullptr) {
            *slot = layer->getNext();
            delete layer;
            droppedLayers_.push_back(position);
        } else {
            slot = &layer->nextRef();
        }
    }
    clearExtentCache();
}

// Sets room aside for the hidden jumps a move will need once the stitches are prepared, so that
// the limit applies to what is stored later, not just to the nodes read. False when the room does
// not suffice.
bool CDesign::reserveJumps(CStitchCoord::CRun& nodes, int64_t fromX, int64_t fromY, int64_t x, int64_t y,
                           bool layerStart) {
    // In 64 bits, because the difference of two 32-bit positions may not fit in 32.
    const int64_t dx = x - fromX;
    const int64_t dy = y - fromY;
    if (!layerStart && dx <= kLongestMove && dx >= -kLongestMove && dy <= kLongestMove && dy >= -kLongestMove)
        return true;
    const uint32_t jumps = (layerStart && (dx != 0 || dy != 0) ? 2 : 0) +
                           CStitchIterator::countSplitJumps(static_cast<float>(fromX), static_cast<float>(fromY),
                                                            static_cast<float>(x), static_cast<float>(y), kLongestMove);
    return nodes.reserve(jumps);
}

// Reads the designs of one stream in turn. Position, stitch room and layer budget pass from one to
// the next, so the limits hold for the stream as a whole.
void CDesign::read(SERI::IInputStreamer& input) {
    int32_t x = 0;
    int32_t y = 0;
    uint32_t room = readRoom_;
    uint32_t layers = readLayers_;
    bool refused = false;
    bool forLayers = false;
    for (CDesign* design = this; design != nullptr;) {
        design->refused_ = false;
        design->refusedForLayers_ = false;
        design->layersLeft_ = layers;
        CDesign* next = design->readStitches(input, x, y, room);
        layers = design->layersLeft_;
        refused = refused || design->refused_;
        forLayers = forLayers || design->refusedForLayers_;
        design = next;
    }
    // The budgets set for this read are used up once; the next read starts from the full limits.
    // The layers are those that fit the colour block at the smallest entry size.
    readRoom_ = kMaxStitches;
    readLayers_ = (kMaxColourBytes - kColourHeaderBytes) / kLeastColourEntryBytes;
    if (!refused) return;
    // A refusal anywhere discards the whole stream. This deletes whatever is chained behind, so no
    // other design may be linked there while reading.
    while (next_ != nullptr) {
        CDesign* next = next_->next_;
        delete next_;
        next_ = next;
    }
    clear();
    // Set again at the end, because the refusal may have come from a chained design that has just
    // been deleted.
    refused_ = true;
    refusedForLayers_ = forLayers;
}

// Reads up to the end or a separator and returns the design to read next, or null. State 0 expects
// a stitch or a token starting with 0x80; the other states say how to take the pair that follows.
// After a refusal the part read stays for read() to discard.
CDesign* CDesign::readStitches(SERI::IInputStreamer& input, int32_t& startX, int32_t& startY, uint32_t& room) {
    clear();
    CStopLayer* layer = new (std::nothrow) CStopLayer(255, 30, 150);
    if (layer == nullptr) return nullptr;
    stopLayers_ = layer;
    CStopLayer* previousLayer = nullptr;
    // The design's first node is not stored: it is where the previous design ended.
    CStitchCoord::CRun nodes(room < UINT32_MAX ? room + 1 : room);
    // The running position, handed back to the caller on every way out.
    int32_t x = startX;
    int32_t y = startY;
    // A node at (x, y), moved there by (dx, dy) from the last node: a long
    // move reserves the hidden jumps it will be split into, a new layer that
    // starts elsewhere also the two jumps at the last position before it.
    const auto newNode = [&](bool layerStart, int32_t dx, int32_t dy) -> CStitchCoord* {
        // A short move inside a layer needs no jumps, which spares the usual stitch the call. x
        // and y already hold the new position, so the old one is found by taking the move off
        // again.
        const bool near = dx <= kLongestMove && dx >= -kLongestMove && dy <= kLongestMove && dy >= -kLongestMove;
        if ((layerStart || !near) && !reserveJumps(nodes, int64_t{x} - dx, int64_t{y} - dy, x, y, layerStart)) {
            refused_ = true;
            return nullptr;
        }
        CStitchCoord* node = nodes.create();
        if (node == nullptr) {
            // A missing node counts as a refusal only when the room is spent. If no node could be
            // had for another reason, reading ends and keeps what it has.
            refused_ = refused_ || nodes.spent();
            return nullptr;
        }
        node->x = static_cast<float>(x);
        node->y = static_cast<float>(y);
        return node;
    };
    const auto handBack = [&]() {
        startX = x;
        startY = y;
        room = refused_ ? 0 : nodes.left();
    };
    // The first node lies where the previous design ended, so the relative moves of a chained
    // design go on from there.
    CStitchCoord* start = newNode(false, 0, 0);
    if (start == nullptr) {
        room = 0;
        removeShortLayers();
        return nullptr;
    }
    layer->firstStitchRef() = start;
    CStitchCoord** tail = &start->next;  // where the current layer's next node goes

    uint8_t pair[2] = {0, 0};
    // Lives until this function returns; its destructor then puts the stream behind the last pair
    // taken, where the next design begins to read.
    CPairSource pairs(input);
    auto readPair = [&]() { return pairs.next(pair); };

    bool more = readPair();
    // A stream that opens with the token for a function 1 move gives its starting node that
    // function too.
    if (more && pair[0] == 0x80 && pair[1] >= 0x02 && pair[1] <= 0x0E && pair[1] % 2 == 0) start->function = 1;
    int state = 0;
    // A pair counts when both its bytes were read; the stream ends at the first that is not.
    while (more && state != 6) {
        const int32_t first = signedByte(pair[0]);
        const int32_t second = signedByte(pair[1]);
        // A first byte of 0x80 introduces a token, so a plain stitch cannot move by -128 in x. In
        // y it can, and such a move is then beyond 127 and has jumps reserved.
        if (state == 0 && pair[0] != 0x80) {
            // A stitch: most of a stream.
            x += first;
            y += second;
            CStitchCoord* node = newNode(false, first, second);
            if (node == nullptr) break;
            *tail = node;
            tail = &node->next;
            more = readPair();
            continue;
        }
        bool readNext = true;
        int function = -1;  // of a node to append at (x, y), moved there by (dx, dy)
        int32_t dx = 0;
        int32_t dy = 0;
        switch (state) {
            case 0:
                // Odd values up to 0x0F announce a new layer. They are taken out first, so the
                // next test needs no check for even numbers.
                if (pair[1] <= 0x0F && pair[1] % 2 == 1) {
                    state = 2;
                } else if (pair[1] >= 0x02 && pair[1] <= 0x0E) {
                    state = 3;
                } else if (pair[1] == 0x80) {
                    state = 4;
                } else if (pair[1] == 0x81 || pair[1] == 0x10) {
                    state = 6;
                } else if (pair[1] == 0x82) {
                    state = 5;
                } else if (pair[1] == 0xA0) {
                    state = 8;
                } else if (pair[1] == 0xA1) {
                    state = 7;
                } else {
                    // The state stays 0: the unknown pair is passed over and the next one read as
                    // a fresh start.
                    trace(TCSI::TL_WARNING, "Unknown Token in EXP-Stream");
                }
                break;
            // The pair is the move to the first node of the new layer. The layer budget is asked
            // before a node is made, so a refused layer costs none.
            case 2: {
                x += first;
                y += second;
                CStitchCoord* node = takeLayer() ? newNode(true, first, second) : nullptr;
                auto* next = node != nullptr
                                 ? new (std::nothrow)
                                       CStopLayer(static_cast<unsigned char>((layer->getRed() + 60) % 255),
                                                  static_cast<unsigned char>((layer->getGreen() + 90) % 255),
                                                  static_cast<unsigned char>((layer->getBlue() + 80) % 255))
                                 : nullptr;
                if (next == nullptr) {
                    CStitchCoord::destroy(node);
                    more = false;
                    break;
                }
                node->function = 1;
                next->firstStitchRef() = node;
                layer->setNext(next);
                previousLayer = layer;
                layer = next;
                tail = &node->next;
                state = 0;
                break;
            }
            case 3:
                x += first;
                y += second;
                dx = first;
                dy = second;
                function = 1;
                state = 0;
                break;
            case 4:
                if (pair[0] == 0x07) {
                    const CStitchCoord* held = layer->getFirstStitch();
                    // A layer holding nothing but the node of its colour change, with a layer
                    // before it, makes this token a separator. With more nodes it appends one of
                    // function 4 in place; in a first layer with a single node it does nothing.
                    const bool single = held != nullptr && held->next == nullptr;
                    if (single && previousLayer != nullptr) {
                        // A design separator: the stream goes on with a new design.
                        TQX_CHECK(previousLayer->getNext() == layer);
                        // The layer opened for the separator is taken off again and the link to it
                        // cut. Its share of the layer budget is not returned: the next design's
                        // first layer, made without asking, takes that place.
                        delete layer;
                        previousLayer->setNext(nullptr);
                        clearExtentCache();
                        // The colour change's node goes: the next design starts in its place.
                        nodes.refund(1);
                        auto* design = new CDesign(recalculationThread_);
                        design->combinedDesign_ = combinedDesign_;
                        next_ = design;
                        handBack();
                        return design;
                    }
                    if (!single) function = 4;
                } else if (pair[0] == 0x20) {
                    function = 6;
                }
                state = 0;
                break;
            case 5: {
                // The high byte comes first and the low byte is signed as well: 01 2C is 256 + 44
                // = 300, while 01 F4 is 256 - 12 = 244. The y move follows in a second pair.
                dx = first * 256 + second;
                x += dx;
                // If the stream ends between the two pairs, no node is made for the half move.
                if (!readPair()) {
                    more = false;
                    break;
                }
                dy = signedByte(pair[0]) * 256 + signedByte(pair[1]);
                y += dy;
                function = 1;
                state = 0;
                break;
            }
            case 7:
            case 8:
                if (pair[0] == 0x80) {
                    // These two states last over many pairs, each one a move whose node gets the
                    // state as its function. The pair starting with 0x80 ends the run and is kept,
                    // so that state 0 takes it as a token.
                    state = 0;
                    readNext = false;
                } else {
                    x += first;
                    y += second;
                    dx = first;
                    dy = second;
                    function = state;
                }
                break;
            default:
                break;
        }
        // Functions 4 and 6 come with a zero move, so their node lies on the last one and needs no
        // jumps.
        if (function >= 0) {
            CStitchCoord* node = newNode(false, dx, dy);
            if (node == nullptr) break;
            node->function = static_cast<uint8_t>(function);
            *tail = node;
            tail = &node->next;
        }
        if (readNext && more) more = readPair();
    }
    handBack();
    // Done after the last node, since a layer that still looks short may grow while reading.
    removeShortLayers();
    return nullptr;
}

// Gives the layers their thread data from the records of a colour block. The first record that
// does not fit ends the work; layers set before it keep their new colours.
void CDesign::setupThreadDataFromINFData(const BTI::CByteArray& data) {
    const uint32_t length = data.getLength();
    // 27 bytes cover the header fields read below, even behind the three letters: the last one is
    // then byte 18.
    if (length < 27) {
        trace(TCSI::TL_WARNING, "CDesign::setupThreadDataFromINFData: invalid inf-data format!");
        return;
    }
    const uint8_t* begin = data.getConstData();
    const uint8_t* end = begin + length;
    const uint8_t* p = begin;
    // The letters are optional and the offsets count from behind them. With a length byte of 8 the
    // records start at byte 16 without them and at 19 with them.
    if (p[0] == 'i' && p[1] == 'n' && p[2] == 'f') p += 3;
    // The header's count field is bytes 12 to 15, big-endian like the other fields.
    const uint32_t count = (uint32_t{p[12]} << 24) | (uint32_t{p[13]} << 16) | (uint32_t{p[14]} << 8) | p[15];
    // The records start after the header's own length, which may point past the block.
    const size_t first = static_cast<size_t>(p - begin) + 8 + p[7];
    // A start beyond the block becomes its end, and the loop then stops before reading a record.
    const uint8_t* r = first <= length ? begin + first : end;
    for (uint32_t i = 0; i < count; ++i) {
        if (r > end || end - r < 9) break;  // a record needs its 9 fixed bytes
        const uint32_t recordLength = (uint32_t{r[0]} << 8) | r[1];
        // The length includes its own two bytes. At least 9 is demanded, so the walk moves on with
        // each record, and no record may reach past the block.
        if (recordLength < 9 || recordLength > static_cast<uint32_t>(end - r)) break;
        const uint8_t* recordEnd = r + recordLength;
        const int32_t brandLength = boundedLength(r + 9, recordEnd);
        // Records are matched by place in the stream. One for a dropped layer finds null and is
        // passed over, and those behind it still meet their own layers.
        CStopLayer* layer = findReadLayer(static_cast<int>(i));
        if (brandLength >= 1 && brandLength <= kMaxBrand && layer != nullptr) {
            layer->setRed(r[4]);
            layer->setGreen(r[5]);
            layer->setBlue(r[6]);
            // Two bytes give at most 65535, five digits and the closing zero. 04 D2 becomes
            // "1234".
            char number[8];
            std::snprintf(number, sizeof number, "%d", (r[7] << 8) | r[8]);
            layer->setNumber(number);
            layer->setBrand(reinterpret_cast<const char*>(r + 9));
            const uint8_t* name = r + 9 + brandLength + 1;
            const int32_t nameLength = name < recordEnd ? boundedLength(name, recordEnd) : -1;
            if (nameLength >= 1 && nameLength <= kMaxName) layer->setName(reinterpret_cast<const char*>(name));
        }
        // The step follows the stated length, not the texts, so bytes behind the name do no harm.
        r = recordEnd;
    }
}

// Counts the combination as it would be after the reordering, before anything is changed. Needs
// the combined design, and an order whose entries are indices into layers.
bool CDesign::keepsWithinLimit(const std::vector<CStopLayer*>& layers, const std::vector<int>& order) {
    CDesign* first = combinedDesign_->getFirstDesign();
    CStoredCount count;
    std::vector<CStopLayer*> walk;
    for (CDesign* design = first; design != nullptr && design->stopLayers_ != nullptr; design = design->next_) {
        walk.clear();
        if (design == this) {
            for (const int i : order) walk.push_back(layers[static_cast<size_t>(i)]);
        } else {
            for (CStopLayer* layer = design->stopLayers_; layer != nullptr; layer = layer->getNext())
                walk.push_back(layer);
        }
        CStopLayer* head = nullptr;
        for (size_t i = 0; i < walk.size(); ++i) {
            // Compared with the head of the group, because the joining keeps the first layer and
            // tests it against its next one. For threads A, A, B the second A is joined and B
            // starts a group.
            const bool joined = design == this && head != nullptr && head->hasSameThread(*walk[i]);
            if (!joined) head = walk[i];
            if (!count.add(*walk[i], i == 0, joined)) {
                // The inner break leaves just the layer loop; the null pointer carries the end to
                // the check below, before the outer loop would step on.
                design = nullptr;
                break;
            }
        }
        if (design == nullptr) break;
    }
    // As with transforms, a combination already above the limit may be changed if it does not
    // grow.
    return count.total() <= kMaxStitches || count.total() <= storedStitches(first);
}

// Puts the layers into the computed order and joins neighbours with the same thread. False means
// that nothing was changed, either for lack of an order or because of the limit. A design outside
// a combination skips the limit.
bool CDesign::resequenceColors(bool avoidOverlap) {
    std::vector<int> order;
    if (!CStopLayerIterator(stopLayers_).computeColorResequencing(order, avoidOverlap)) return false;
    std::vector<CStopLayer*> layers;
    // The pointers are gathered first, because relinking destroys the order in which they could be
    // found.
    for (CStopLayer* layer = stopLayers_; layer != nullptr; layer = layer->getNext()) layers.push_back(layer);
    TQX_CHECK(order.size() == layers.size());
    if (combinedDesign_ != nullptr && !keepsWithinLimit(layers, order)) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Resequencing"));
        combinedDesign_->countRefusal();
        return false;
    }
    // Jumps and automatic trims belong to the old neighbours, so they go before the layers are
    // moved.
    CStitchIterator stitches(stopLayers_);
    stitches.removeHiddenStitches();
    stitches.markAutoTrims(false);
    for (size_t i = 0; i < order.size(); ++i) {
        // Entry i names the layer sewn at place i: with 0, 2, 1 the layers A, B, C become A, C, B.
        // The last one gets null, which keeps the chain from running in a circle.
        layers[order[i]]->setNext(i + 1 < order.size() ? layers[order[i + 1]] : nullptr);
    }
    stopLayers_ = layers[order[0]];
    for (CStopLayer* layer = stopLayers_; layer != nullptr; layer = layer->getNext()) {
        // Repeated for the same layer, since the one behind a joined layer may match as well:
        // three in a row become one.
        while (layer->getNext() != nullptr && layer->hasSameThread(*layer->getNext())) {
            CStopLayer* joined = layer->getNext();
            CStitchCoord* tail = layer->getLastStitch();
            if (tail != nullptr) {
                // A plain last stitch at the seam gets function 5; one with another function keeps
                // it.
                if (tail->function == 0) tail->function = 5;
                tail->next = joined->getFirstStitch();
            } else {
                layer->firstStitchRef() = joined->getFirstStitch();
            }
            // The nodes now belong to the layer before, so the joined layer must let go of them
            // before it is deleted.
            joined->firstStitchRef() = nullptr;
            layer->setNext(joined->getNext());
            delete joined;
        }
    }
    // A new iterator, as the first layer may have changed. Long moves are split for the new
    // neighbours before the trims are marked, and the extents are cleared because the set of nodes
    // has changed.
    CStitchIterator after(stopLayers_);
    after.splitLongMoves(127, true);
    after.markAutoTrims(true);
    clearExtentCache();
    return true;
}

}  // namespace UEPExp
