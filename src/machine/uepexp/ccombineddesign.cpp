/*
 * Keeps a linked list of designs and edits it as one combination, which it can write out as stitch
 * bytes, a colour block or an SVG picture. Loading, copying, joining, resequencing and
 * transforming measure the result against a stitch limit, and loading and copying also against a
 * colour limit; lettering loads skip both. A refusal is traced and counted, and the combination
 * keeps its designs. Structural edits finish by preparing the stitches again, since moves depend
 * on which stitch follows which. The list owns its designs, so layers or stitches that change
 * hands are unhooked from the old owner before it is deleted.
 */
#include "uepexp/ccombineddesign.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "framework/omosfactory.h"
#include "fsai/iwriter.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"
#include "seri/cutilities.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "uepexp/cdesign.h"
#include "uepexp/cdesigniterator.h"
#include "uepexp/cdstdesign.h"
#include "uepexp/cletteringdesign.h"
#include "uepexp/cstitchcoord.h"
#include "uepexp/cstitchiterator.h"
#include "uepexp/cstoplayer.h"
#include "uepexp/cstoplayeriterator.h"
#include "uepexp/cueprecalculatestitchdata.h"
#include "uepexp/uepexptrace.h"
#include "uepi/istitchcoord.h"

namespace UEPExp {

namespace {

constexpr int32_t kColourInformationId = PARI::EBY_DESIGN_COLOR_INFORMATION;
constexpr int32_t kSupportedCharactersId = PARI::EBY_FONT_FILE_SUPPORTED_CHARACTERS;
// The largest step that a signed byte holds in both directions. It also keeps a step from being
// -128, whose byte 0x80 starts a command in the output of write.
constexpr int kLongMoveLimit = 127;
constexpr uint32_t kMaxColourLayers = 0xFFFF;  // an entry's index is 16 bits
constexpr int kFinishedPauseMs = 500;

#define TQX_CHECK_COMBINED(cond) TQX_CHECK_AS(cond, "uepexp/ccombineddesign")

// Reads one design through a streamer's or a catalogue reader's object read.
class CDesignReadPart : public SERI::ISerializable {
public:
    // Keeps a reference, so the design must outlive the part.
    explicit CDesignReadPart(CDesign& design) : design_(design) {}
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override {
        design_.read(streamer);
        return streamer;
    }
    const char* getName() override { return "CDesign"; }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override {
        // The part exists for reading; the stitch output goes through CExpPart.
        TQX_FATAL();
        return streamer;
    }

private:
    CDesign& design_;
};

// Null in gives null out, so the loaders can pass on a missing property without a check of their
// own.
const PARI::CVariant* propertyValue(const PARI::CParameter* parameter) {
    return parameter != nullptr ? parameter->getValue(PARI::CParameter::TEMP, true) : nullptr;
}

void appendf(std::string& out, const char* format, long long a, long long b) {
    char buffer[64];
    // The format must take two long long values. Two numbers of up to 20 characters with a comma
    // and a space make 42, which fits. A longer format needs a larger buffer, because n is the
    // length wanted and not the length stored.
    const int n = std::snprintf(buffer, sizeof buffer, format, a, b);
    if (n > 0) out.append(buffer, static_cast<size_t>(n));
}

std::string aboveTheLimit(const std::string& what) {
    return what + " refused: it takes the combination above " + std::to_string(CDesign::kMaxStitches) + " stitches";
}

std::string coloursAbove(const std::string& what) {
    return what + " refused: it takes the combination's colours above the " + std::to_string(CDesign::kMaxColourBytes) +
           " bytes of its colour file";
}

std::string designRefused(const std::string& name, bool forColours) {
    return "Design refused: " + name + " takes the combination" +
           (forColours
                ? "'s colours above the " + std::to_string(CDesign::kMaxColourBytes) + " bytes of its colour file"
                : " above " + std::to_string(CDesign::kMaxStitches) + " stitches");
}

// The Error line of a refused file, once for each file: a folder's listing
// reads its files again for their pictures.
void traceRefusedOnce(const std::string& file, const std::string& line) {
    static std::mutex told;
    static std::set<std::string> files;
    // Bounds the memory of the set. Once it is full, a file not yet in it gets its line again at
    // each refusal.
    constexpr size_t kMostRemembered = 4096;
    {
        const std::lock_guard<std::mutex> lock(told);
        // A refusal without a file name has nothing to be remembered by and is traced each time.
        if (!file.empty()) {
            if (files.count(file) != 0) return;
            if (files.size() < kMostRemembered) files.insert(file);
        }
    }
    // Traced after the lock is released, so that writing the line does not hold up another
    // thread's lookup.
    trace(TCSI::TL_ERROR, line);
}

// The path of a catalogue entry, its folders' names before its own.
std::string pathOf(const PCC::CCatalogNode& entry) {
    std::string path = entry.getName();
    // Walks from the entry upwards, so each folder goes in front of what is there: "rose.dst"
    // becomes "flowers/rose.dst" and then "root/flowers/rose.dst".
    for (const PCC::CCatalogFolder* folder = entry.getParentFolder(); folder != nullptr;
         folder = folder->getParentFolder())
        path = folder->getName() + "/" + path;
    return path;
}

// Reads the design by the read given a part, with the room the stored
// stitches and colours leave; a design refused for them is told by one Error line.
template <typename Read>
void readBounded(CDesign& design, uint32_t held, uint32_t colourBytes, const Read& read, const std::string& name,
                 const std::string& file) {
    // Both limits must be set before the read below. The comparison guards the unsigned
    // subtraction, which would wrap to a huge room if the combination already held more than the
    // limit.
    design.setReadRoom(held < CDesign::kMaxStitches ? CDesign::kMaxStitches - held : 0);
    // The free bytes divided by the smallest possible entry give an upper bound on the layers.
    // Entries with longer names take more, so addLoaded measures the real colour bytes afterwards.
    design.setReadLayers(colourBytes < CDesign::kMaxColourBytes
                             ? (CDesign::kMaxColourBytes - colourBytes) / CDesign::kLeastColourEntryBytes
                             : 0);
    CDesignReadPart part(design);
    read(part);
    if (design.wasRefused())
        traceRefusedOnce(file, designRefused(name, design.refusedFor() == CDesign::Refusal::Colours));
}

// In 64 bits: coordinates read from a file may lie anywhere in 32 bits.
int64_t svgY(float y, int64_t h) { return h - CStitchCoord::whole(y); }

}  // namespace

// ---- progress aggregation

CCombinedDesign::CRecalculateStitchDataProgressCB::CRecalculateStitchDataProgressCB(int parts,
                                                                                    UEPI::IUepProgressCB* callback)
    : runningParts_(parts), totalParts_(parts), callback_(callback) {
    // With zero parts the share in onProgress would divide by zero, and no final onFinished would
    // come to delete the object.
    TQX_CHECK_COMBINED(parts > 0);
}

void CCombinedDesign::CRecalculateStitchDataProgressCB::onProgress(int percent) {
    TQX_CHECK_COMBINED(totalParts_ >= 1 && runningParts_ >= 1);
    if (callback_ == nullptr) return;
    // Finished parts count in full and the reporting part by its percent. With 4 parts, 3 still
    // running and 50 percent reported, share is 25, done is 25 and part is 12.5, so the callback
    // gets 37.
    const float share = 100.0f / static_cast<float>(totalParts_);
    const float done = static_cast<float>(totalParts_ - runningParts_) * share;
    const float part = share * static_cast<float>(percent) / 100.0f;
    callback_->onProgress(static_cast<int>(done + part));
}

// Called once for each part. The last call reports the joint result and deletes the object, so it
// must live on the heap and must not be touched after that call.
void CCombinedDesign::CRecalculateStitchDataProgressCB::onFinished(bool success) {
    --runningParts_;
    TQX_CHECK_COMBINED(runningParts_ >= 0);
    // One failed part makes the whole recalculation count as failed, whatever the later parts
    // report.
    if (!success) allSucceeded_ = false;
    if (runningParts_ > 0) return;
    if (callback_ != nullptr) {
        callback_->onFinished(allSucceeded_);
        // Blocks the thread that delivered the last result for half a second, after the callback
        // has been told and before the object goes.
        OMOSFactory::instance()->sleep(kFinishedPauseMs);
    }
    delete this;
}

// ---- the serialisation part

SERI::IInputStreamer& CCombinedDesign::CExpPart::read(SERI::IInputStreamer& streamer) {
    // The part is for output; designs are read through CDesignReadPart.
    TQX_CHECK_COMBINED(false);
    return streamer;
}

SERI::IOutputStreamer& CCombinedDesign::CExpPart::write(SERI::IOutputStreamer& streamer) {
    // The callback half of save: the streamer or writer is given this part and calls back here for
    // the bytes.
    owner_.write(streamer);
    return streamer;
}

// ---- the list of designs

CCombinedDesign::CCombinedDesign() = default;

// The qualified name fixes the call to this class's clear, which is also what a virtual call would
// reach during destruction.
CCombinedDesign::~CCombinedDesign() { CCombinedDesign::clear(); }

void CCombinedDesign::clear() {
    while (designs_ != nullptr) {
        // Read before the delete, because the link goes with the design.
        CDesign* next = designs_->getNext();
        delete designs_;
        designs_ = next;
    }
}

CDesign* CCombinedDesign::findDesign(int designId) const {
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        if (design->getId() == designId) return design;
    }
    return nullptr;
}

// Inserts a design or a whole chain of them. A negative position puts it in front, 0 at the end,
// and a positive one behind the design with that id, or at the end if no such id exists. With ids
// 7 and 9 in the list, position 7 inserts between them and position 3 appends.
void CCombinedDesign::addDesign(CDesign* design, int position) {
    TQX_CHECK_COMBINED(design != nullptr);
    CDesign* last = design;
    // Gives each design of the chain its owner and finds the chain's last one, which has to be
    // linked to the rest of the list.
    for (CDesign* d = design; d != nullptr; d = d->getNext()) {
        d->setCombinedDesign(this);
        last = d;
    }
    if (position < 0 || designs_ == nullptr) {
        last->setNext(designs_);
        designs_ = design;
        return;
    }
    CDesign* after = position > 0 ? findDesign(position) : nullptr;
    if (after == nullptr) {
        after = designs_;
        while (after->getNext() != nullptr) after = after->getNext();
    }
    last->setNext(after->getNext());
    after->setNext(design);
}

void CCombinedDesign::setRecalculationThread(OMThread* thread) {
    if (thread == recalculationThread_) return;
    recalculationThread_ = thread;
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        design->setRecalculationThread(thread);
    }
}

void CCombinedDesign::prepareStitches() {
    if (designs_ == nullptr) return;
    // From the visible nodes alone, so that the hidden jumps are those storedStitches counts.
    CStitchIterator stitches(designs_);
    stitches.removeHiddenStitches();
    stitches.splitLongMoves(kLongMoveLimit, true);
}

uint32_t CCombinedDesign::storedStitches() { return CDesign::storedStitches(designs_); }

// The header is counted once here; the static function counts the entries alone. cloneDesign
// relies on this when it adds the colours of a copy to the present total.
uint32_t CCombinedDesign::colourBytes() const { return CDesign::kColourHeaderBytes + CDesign::colourBytes(designs_); }

// Measures the combination as it stands, so callers insert first and take the design out again on
// false. Stitches are tested before colours, and one failed call counts one refusal.
bool CCombinedDesign::withinLimit(const std::string& what) {
    if (storedStitches() > CDesign::kMaxStitches) {
        trace(TCSI::TL_ERROR, aboveTheLimit(what));
        countRefusal();
        return false;
    }
    if (colourBytes() > CDesign::kMaxColourBytes) {
        trace(TCSI::TL_ERROR, coloursAbove(what));
        countRefusal(true);
        return false;
    }
    return true;
}

void CCombinedDesign::markAutoTrims(bool enable) {
    if (designs_ != nullptr) CStitchIterator(designs_).markAutoTrims(enable);
}

void CCombinedDesign::removeHiddenStitches() {
    if (designs_ != nullptr) CStitchIterator(designs_).removeHiddenStitches();
}

UEPI::CUepRect CCombinedDesign::getExtent(bool sewnOnly) {
    UEPI::CUepRect extent;
    if (designs_ == nullptr) return extent;
    // The union starts from the first design and not from the default rectangle, so that the
    // default's corners cannot widen the result.
    extent = designs_->getExtent(sewnOnly);
    for (CDesign* design = designs_->getNext(); design != nullptr; design = design->getNext()) {
        extent.unite(design->getExtent(sewnOnly));
    }
    return extent;
}

UEPI::CStitchIteratorAccess CCombinedDesign::getStitchIterator() {
    return UEPI::CStitchIteratorAccess(new CStitchIterator(designs_));
}

UEPI::CStopLayerIteratorAccess CCombinedDesign::getStopLayerIterator() {
    return UEPI::CStopLayerIteratorAccess(new CStopLayerIterator(designs_));
}

UEPI::CDesignIteratorAccess CCombinedDesign::getDesignIterator() {
    return UEPI::CDesignIteratorAccess(new CDesignIterator(designs_));
}

void CCombinedDesign::setRecalculationParameters(const UEPI::CUepRecalcParams& params) {
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        design->setRecalculationParameters(params);
    }
}

void CCombinedDesign::transform(const UEPI::CUepTransform& t) {
    if (designs_ == nullptr) return;
    // Bounded as a whole: a design moved alone would stretch the moves between the designs.
    const uint32_t after = CDesign::storedStitches(designs_, nullptr, &t);
    // Refuses a result that is both above the limit and larger than the present state. A
    // combination that is already 500 stitches over may thus still be transformed to one that is
    // 200 over.
    if (after > CDesign::kMaxStitches && after > storedStitches()) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Transformation"));
        countRefusal();
        return;
    }
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) design->applyTransform(t);
}

bool CCombinedDesign::transformDesigns(const std::vector<UEPI::IDesign*>& designs, const UEPI::CUepTransform& t) {
    std::vector<const CDesign*> moved;
    for (UEPI::IDesign* design : designs) {
        // The designs are looked up by id in this list, so ids it does not hold are passed over.
        // If none is left, the call succeeds without a change.
        if (CDesign* held = design != nullptr ? findDesign(design->getId()) : nullptr) moved.push_back(held);
    }
    if (moved.empty() || designs_ == nullptr) return true;
    const uint32_t after = CDesign::storedStitches(designs_, moved, t);
    if (after > CDesign::kMaxStitches && after > storedStitches()) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Transformation"));
        countRefusal();
        return false;
    }
    // Runs after the check, so a refusal leaves the designs untouched. The transform is applied
    // once per entry of moved, so a design listed twice is transformed twice.
    for (const CDesign* design : moved) const_cast<CDesign*>(design)->applyTransform(t);
    return true;
}

int CCombinedDesign::getFirstStitchIndex() { return designs_ != nullptr ? designs_->getFirstStitchIndex() : 0; }

UEPI::IDesign* CCombinedDesign::addDesignFromStitches(UEPI::CStitchIteratorAccess stitches, int position) {
    auto* design = new CDesign(recalculationThread_);
    design->setCombinedDesign(this);
    auto* layer = new CStopLayer(255, 30, 150);
    // Attached before it is filled, so that the layer and the stitches copied so far belong to the
    // design when a failed allocation deletes it.
    design->firstStopLayerRef() = layer;
    // Points at the link that the next node goes into. This keeps the order of the stitches
    // without walking the chain for each one, and the first node needs no special case.
    CStitchCoord** tail = &layer->firstStitchRef();
    if (stitches.get() != nullptr) {
        while (UEPI::IStitchCoord* stitch = stitches->next()) {
            CStitchCoord* node = CStitchCoord::create();
            if (node == nullptr) {
                delete design;
                return nullptr;
            }
            stitch->getPosition(&node->x, &node->y);
            node->function = static_cast<uint8_t>(stitch->getFunction());
            *tail = node;
            tail = &node->next;
        }
    }
    addDesign(design, position);
    // The check needs the design in its place, because the moves to its neighbours count too. On a
    // refusal removeDesign deletes it, so the pointer is not returned.
    if (!withinLimit("Design")) {
        removeDesign(design->getId());
        return nullptr;
    }
    prepareStitches();
    markAutoTrims(true);
    return design;
}

// A positive id copies that design, and an unknown one gives null. Zero or a negative id copies
// the whole combination into one new design that holds the layers of all the copies in list order.
UEPI::IDesign* CCombinedDesign::cloneDesign(int designId, int position) {
    CDesign* source = designId > 0 ? findDesign(designId) : nullptr;
    if (designId > 0 && source == nullptr) return nullptr;
    // A first look before anything is copied: the copy alone must fit.
    const uint32_t held = storedStitches();
    const uint32_t copied =
        source != nullptr ? CDesign::storedStitches(source, nullptr, nullptr, source->getNext()) : held;
    // Written as a subtraction behind the test of held, so that no 32-bit sum can wrap. With 100
    // stitches of room left, a copy of 150 is refused here.
    if (held > CDesign::kMaxStitches || copied > CDesign::kMaxStitches - held) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Copy"));
        countRefusal();
        return nullptr;
    }
    const uint32_t colours =
        source != nullptr ? CDesign::colourBytes(source, source->getNext()) : CDesign::colourBytes(designs_);
    // Added in 64 bits so that the sum cannot wrap. The copied part is counted without a header,
    // since colourBytes() already includes it.
    if (colourBytes() + uint64_t{colours} > CDesign::kMaxColourBytes) {
        trace(TCSI::TL_ERROR, coloursAbove("Copy"));
        countRefusal(true);
        return nullptr;
    }
    CDesign* copy = nullptr;
    if (source != nullptr) {
        copy = source->clone();
    } else {
        for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
            CDesign* clone = design->clone();
            if (clone == nullptr) continue;
            if (copy == nullptr) {
                copy = new CDesign(recalculationThread_);
                // The merged design takes the name of the first copy.
                copy->setName(clone->getName());
            }
            // Finds the empty link at the end of the collected layers, where the layers of this
            // clone are hung on.
            CStopLayer** slot = &copy->firstStopLayerRef();
            while (*slot != nullptr) slot = &(*slot)->nextRef();
            *slot = clone->getFirstStopLayer();
            // The layers now belong to copy. The clone must let go of them before it is deleted,
            // or they would go with it.
            clone->firstStopLayerRef() = nullptr;
            delete clone;
        }
        // Layers were hooked in from outside the design, so an extent computed earlier would not
        // cover them.
        if (copy != nullptr) copy->clearExtentCache();
    }
    if (copy == nullptr) return nullptr;
    addDesign(copy, position);
    // With the moves into and out of the copy.
    if (!withinLimit("Copy")) {
        removeDesign(copy->getId());
        return nullptr;
    }
    return copy;
}

void CCombinedDesign::removeDesign(int designId) {
    // Walks over the links themselves and not the designs, so that unhooking the first design
    // works like unhooking a later one.
    CDesign** slot = &designs_;
    while (*slot != nullptr && (*slot)->getId() != designId) slot = &(*slot)->nextRef();
    if (*slot == nullptr) return;
    CDesign* removed = *slot;
    *slot = removed->getNext();
    // Cut off from the list, so that the design being deleted no longer points at those that stay.
    removed->setNext(nullptr);
    delete removed;
    // The designs on either side now follow each other, so the moves are prepared again over the
    // remaining list. With an empty list both calls do nothing.
    removeHiddenStitches();
    prepareStitches();
}

// ---- loading

UEPI::IDesign* CCombinedDesign::addLoaded(CDesign* design, const BTI::CByteArray* colours, int position,
                                          const std::string& name, const std::string& file) {
    // Takes over the design: it ends up in the list or is deleted. readBounded has already traced
    // a refusal during the read, so here it is just counted.
    if (design->wasRefused()) {
        countRefusal(design->refusedFor() == CDesign::Refusal::Colours);
        delete design;
        return nullptr;
    }
    if (colours != nullptr) {
        design->setupThreadDataFromINFData(*colours);
    } else {
        // A design without its colour file is shown in the colours its colour changes compute.
        trace(TCSI::TL_WARNING,
              "CCombinedDesign::loadAndAddDesign: property EBY_DESIGN_COLOR_INFORMATION is not available!");
    }
    // One read can yield a chain of designs. The ids are noted before the insertion, because
    // afterwards the end of the chain cannot be told from the designs that follow it.
    std::vector<int> read;
    for (CDesign* d = design; d != nullptr; d = d->getNext()) read.push_back(d->getId());
    addDesign(design, position);
    // With the moves between the designs it is placed among, and the colours of them all.
    const bool stitches = storedStitches() > CDesign::kMaxStitches;
    if (stitches || colourBytes() > CDesign::kMaxColourBytes) {
        // If both limits are exceeded, the stitches are named as the reason; colours are named
        // when they alone are over.
        traceRefusedOnce(file, designRefused(name, !stitches));
        countRefusal(!stitches);
        // Removed by id, one at a time, since removeDesign unhooks a single design and not the
        // chain.
        for (int id : read) removeDesign(id);
        return nullptr;
    }
    markAutoTrims(true);
    return design;
}

UEPI::IDesign* CCombinedDesign::loadAndAddDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties,
                                                 int position) {
    auto* design = new CDesign(recalculationThread_);
    design->setCombinedDesign(this);
    // A bare streamer gives no file name, so the empty string makes a refusal be traced each time
    // it occurs.
    readBounded(
        *design, storedStitches(), colourBytes(), [&](CDesignReadPart& part) { input.readObject(&part); }, "a design",
        std::string());
    MMU::CRcPtrConst<PARI::CParameter> colours;
    if (properties != nullptr) colours = properties->getParameter(kColourInformationId);
    const PARI::CVariant* value = propertyValue(colours.isNull() ? nullptr : colours.get());
    return addLoaded(design, value != nullptr && value->isByteArray() ? &value->getByteArray() : nullptr, position,
                     "a design", std::string());
}

UEPI::IDesign* CCombinedDesign::loadAndAddDesign(CReaderPtr reader, CNodePtr entry, int position) {
    // The ending decides the reader class without regard to case: "ROSE.DST" is read as
    // CDSTDesign, other names and a missing entry as CDesign.
    const bool dst = !entry.isNull() && SERI::CUtilities::endsWithNoCase(entry->getName().c_str(), ".dst");
    CDesign* design = dst ? new CDSTDesign(recalculationThread_) : new CDesign(recalculationThread_);
    design->setCombinedDesign(this);
    const std::string name = entry.isNull() ? std::string("a design") : entry->getName();
    // The path, and not the bare name, marks a refused file as already told, so files of the same
    // name in two folders get a line each.
    const std::string file = entry.isNull() ? std::string() : pathOf(*entry);
    readBounded(
        *design, storedStitches(), colourBytes(),
        [&](CDesignReadPart& part) {
            // Without a reader the design stays empty and still takes the normal way through
            // addLoaded.
            if (!reader.isNull()) reader->readObject(part);
        },
        name, file);
    MMU::CRcPtr<PARI::CParameter> colours;
    if (!entry.isNull() && entry->hasProperty(kColourInformationId)) colours = entry->getProperty(kColourInformationId);
    const PARI::CVariant* value = propertyValue(colours.isNull() ? nullptr : colours.get());
    return addLoaded(design, value != nullptr && value->isByteArray() ? &value->getByteArray() : nullptr, position,
                     name, file);
}

UEPI::IDesign* CCombinedDesign::loadAndAddLetteringDesign(SERI::IInputStreamer& input, PARI::CReadParamSet* properties,
                                                          int position) {
    auto* lettering = new CLetteringDesign(recalculationThread_);
    lettering->setCombinedDesign(this);
    MMU::CRcPtrConst<PARI::CParameter> characters;
    if (properties != nullptr) characters = properties->getParameter(kSupportedCharactersId);
    const PARI::CVariant* value = propertyValue(characters.isNull() ? nullptr : characters.get());
    // The characters are handed over before the design is read. If the property is missing or is
    // not a string, the error is traced and the lettering is loaded and added all the same.
    if (value != nullptr && value->isString()) {
        lettering->setSupportedCharacters(value->asString());
    } else {
        trace(TCSI::TL_ERROR,
              "CCombinedDesign::loadAndAddLetteringDesign: property EBY_FONT_FILE_SUPPORTED_CHARACTERS is not "
              "available!");
    }
    CDesignReadPart part(*lettering);
    input.readObject(&part);
    addDesign(lettering, position);
    return lettering;
}

UEPI::IDesign* CCombinedDesign::loadAndAddLetteringDesign(CReaderPtr reader, CNodePtr entry, int position) {
    auto* lettering = new CLetteringDesign(recalculationThread_);
    lettering->setCombinedDesign(this);
    MMU::CRcPtr<PARI::CParameter> characters;
    if (!entry.isNull() && entry->hasProperty(kSupportedCharactersId)) {
        characters = entry->getProperty(kSupportedCharactersId);
    }
    const PARI::CVariant* value = propertyValue(characters.isNull() ? nullptr : characters.get());
    if (value != nullptr && value->isString()) {
        lettering->setSupportedCharacters(value->asString());
    } else {
        trace(TCSI::TL_ERROR,
              "CCombinedDesign::loadAndAddLetteringDesign: property EBY_FONT_FILE_SUPPORTED_CHARACTERS is not "
              "available!");
    }
    // Read without the stitch and colour room that readBounded sets for the other loads.
    CDesignReadPart part(*lettering);
    if (!reader.isNull()) reader->readObject(part);
    addDesign(lettering, position);
    return lettering;
}

// ---- combining and recolouring

uint32_t CCombinedDesign::joinedStitches(CDesign& target, CDesign& source, bool keepStopLayers) const {
    // Counts what combineDesigns would leave, without changing a layer. The walk must follow the
    // same pairing rules as the join; a change in one needs the same change in the other.
    CDesign::CStoredCount count;
    uint32_t jumps = 0;  // one between each pair of layers joined
    const auto total = [&]() { return count.total() + jumps; };
    for (CDesign* design = designs_; design != nullptr && design->getFirstStopLayer() != nullptr;
         design = design->getNext()) {
        if (design == &source) continue;
        bool startsDesign = true;
        CStopLayer* from = source.getFirstStopLayer();
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            // When add answers false, counting stops and the total reached so far is the result.
            if (!count.add(*layer, startsDesign, false)) return total();
            startsDesign = false;
            if (design != &target || keepStopLayers || from == nullptr) continue;
            // Two layers are joined when both hold stitches, and such a pair costs one extra jump.
            // For an empty partner nothing is added, but the walk still moves on to the next
            // source layer.
            if (layer->getFirstStitch() != nullptr && from->getFirstStitch() != nullptr) {
                ++jumps;
                if (!count.add(*from, false, true)) return total();
            }
            from = from->getNext();
        }
        if (design != &target || !keepStopLayers) continue;
        // With the layers kept, the source's layers follow behind the target's last one as layers
        // of their own, so no joining jumps are counted.
        for (CStopLayer* from = source.getFirstStopLayer(); from != nullptr; from = from->getNext()) {
            if (!count.add(*from, false, false)) return total();
        }
    }
    return total();
}

// Moves the source's stitches into the target and removes the source. Either the source's layers
// are appended to the target's, or the stitches of its first layer are joined to the target's
// first layer, the second to the second, and so on.
bool CCombinedDesign::combineDesigns(int targetId, int sourceId, bool keepStopLayers) {
    CDesign* target = findDesign(targetId);
    CDesign* source = findDesign(sourceId);
    if (target == nullptr || source == nullptr || target == source) return false;
    const uint32_t joined = joinedStitches(*target, *source, keepStopLayers);
    // As in transform, a join that does not enlarge an oversized combination is let through.
    if (joined > CDesign::kMaxStitches && joined > storedStitches()) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Joining"));
        countRefusal();
        return false;
    }
    if (keepStopLayers) {
        auto appendChain = [](CStopLayer* to, CStopLayer*& from) {
            if (to == nullptr) return;
            while (to->getNext() != nullptr) to = to->getNext();
            to->setNext(from);
            // Clears the source's own link through the reference, so that removing the source does
            // not delete the layers just appended.
            from = nullptr;
        };
        appendChain(target->getFirstStopLayer(), source->firstStopLayerRef());
        appendChain(target->getUnscaledStopLayers(), source->unscaledStopLayersRef());
    } else {
        // The join below works on the regular layers alone, so unscaled layers kept from before
        // would no longer correspond to them.
        target->dropUnscaledStopLayers();
        source->dropUnscaledStopLayers();
        CStopLayer* to = target->getFirstStopLayer();
        CStopLayer* from = source->getFirstStopLayer();
        // Ends with the shorter chain. With 2 target layers and 3 source layers, two pairs are
        // joined and the third source layer goes when the source is removed.
        for (; to != nullptr && from != nullptr; to = to->getNext(), from = from->getNext()) {
            CStitchCoord* last = to->getLastStitch();
            if (last == nullptr || from->getFirstStitch() == nullptr) continue;
            CStitchCoord* jump = CStitchCoord::create();
            if (jump == nullptr) return false;
            // The jump ends exactly where the source layer begins, so the layer's first stitch
            // follows it without a further move.
            jump->x = from->getFirstStitch()->x;
            jump->y = from->getFirstStitch()->y;
            jump->function = 1;
            last->next = jump;
            jump->next = from->getFirstStitch();
            // The stitches now hang in the target's layer; the source must not take them along
            // when it is deleted.
            from->firstStitchRef() = nullptr;
        }
    }
    removeDesign(sourceId);
    prepareStitches();
    markAutoTrims(true);
    // The target has grown by stitches put in behind its back, so its remembered extent is no
    // longer valid.
    target->clearExtentCache();
    return true;
}

// Rearranges the layers of the whole combination by colour and collects them in the first design;
// the other designs are deleted. For red, blue, red, an order of 0, 2, 1 gives red, red, blue, and
// joining the equal neighbours leaves two layers.
bool CCombinedDesign::resequenceColors(bool avoidOverlap) {
    std::vector<int> order;
    if (!CStopLayerIterator(designs_).computeColorResequencing(order, avoidOverlap)) return false;
    std::vector<CStopLayer*> layers;
    // Keeps the layers by their old index, because order refers to those indexes and the links
    // between the layers are about to be rewritten.
    CStopLayerIterator walk(designs_);
    while (CStopLayer* layer = walk.advance()) layers.push_back(layer);
    TQX_CHECK_COMBINED(order.size() == layers.size() && !layers.empty());
    // The layers in their new order, those of the same thread joined, as one design.
    CDesign::CStoredCount count;
    CStopLayer* head = nullptr;
    for (size_t i = 0; i < order.size(); ++i) {
        CStopLayer* layer = layers[order[i]];
        // Compares with the first layer of the running group, as the joining loop further down
        // does, so that both find the same groups.
        const bool joined = head != nullptr && head->hasSameThread(*layer);
        if (!joined) head = layer;
        if (!count.add(*layer, i == 0, joined)) break;
    }
    if (count.total() > CDesign::kMaxStitches && count.total() > storedStitches()) {
        trace(TCSI::TL_ERROR, aboveTheLimit("Resequencing"));
        countRefusal();
        return false;
    }
    // Hidden stitches and automatic trims belong to the old sequence, so they are taken off while
    // it still stands. The calls at the end work them out for the new one. Nothing has been
    // changed before this point, so a refusal leaves the combination as it was.
    removeHiddenStitches();
    markAutoTrims(false);
    for (size_t i = 0; i < order.size(); ++i) {
        // Each layer gets its successor from the new order and the last one gets null, so no old
        // link, within a design or at its end, survives.
        layers[order[i]]->setNext(i + 1 < order.size() ? layers[order[i + 1]] : nullptr);
    }
    designs_->firstStopLayerRef() = layers[order[0]];
    for (CDesign* other = designs_->getNext(); other != nullptr;) {
        CDesign* next = other->getNext();
        // The layers already belong to the first design; the others are emptied so that their
        // deletion leaves the layers alone.
        other->firstStopLayerRef() = nullptr;
        delete other;
        other = next;
    }
    designs_->setNext(nullptr);
    for (CStopLayer* layer = designs_->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
        // Stays at the same layer until its neighbour has another thread, so a run of three equal
        // layers collapses into one.
        while (layer->getNext() != nullptr && layer->hasSameThread(*layer->getNext())) {
            CStopLayer* joined = layer->getNext();
            CStitchCoord* tail = layer->getLastStitch();
            if (tail != nullptr) {
                // Code 5 gives the same bytes as the plain stitch 0 in write, while writeSvg ends
                // the line there and draws a circle. The seam between the joined layers thus stays
                // marked. A last stitch with another code keeps it.
                if (tail->function == 0) tail->function = 5;
                tail->next = joined->getFirstStitch();
            } else {
                // A layer without stitches has no tail to link to, so it takes over the
                // neighbour's chain from the start.
                layer->firstStitchRef() = joined->getFirstStitch();
            }
            // Emptied and unhooked before the delete: the stitches and the following layers are
            // still in use.
            joined->firstStitchRef() = nullptr;
            layer->setNext(joined->getNext());
            delete joined;
        }
    }
    prepareStitches();
    markAutoTrims(true);
    designs_->clearExtentCache();
    return true;
}

// ---- recalculation

UEPI::IUepStopWorkCB* CCombinedDesign::recalculateStitches(UEPI::IUepProgressCB* progress) {
    prepareStitches();
    int parts = 0;
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        // Counted in a pass of its own, because the aggregator needs the number of parts before
        // the first design can report to it.
        if (design->needsRecalculation()) ++parts;
    }
    runningRecalculations_.clear();
    if (parts == 0) {
        // Nothing to compute: success is reported at once, and null tells the caller that there is
        // no work to stop.
        if (progress != nullptr) progress->onFinished(true);
        return nullptr;
    }
    // The batch message is shared by the whole class, so a second batch must not begin while one
    // is being filled.
    TQX_CHECK_COMBINED(CUepRecalculateStitchData::getBatchMessage() == nullptr);
    auto* batch = new MSBI::CMsgEbyRecalculateStitchData();
    CUepRecalculateStitchData::setBatchMessage(batch);
    // No pointer is kept for deletion; the aggregator deletes itself when the last of its parts
    // has finished.
    auto* aggregator = new CRecalculateStitchDataProgressCB(parts, progress);
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        if (!design->needsRecalculation()) continue;
        if (UEPI::IUepStopWorkCB* stop = design->recalculateStitches(aggregator))
            runningRecalculations_.push_back(stop);
    }
    // Closed before the message is sent, so that nothing more is put into it and the next call
    // passes the check above.
    CUepRecalculateStitchData::setBatchMessage(nullptr);
    MSBI::IMsgBusMGR* manager = MSBI::IMsgBusMGR::instance();
    MSBI::IMsgBus* bus = manager != nullptr ? manager->getMsgBus() : nullptr;
    if (bus != nullptr) {
        bus->sendMsg(batch);
    } else {
        // Without a bus nobody takes the message; taking and giving back a reference disposes of
        // it through its own reference count.
        batch->addRef();
        batch->release();
    }
    return this;
}

void CCombinedDesign::stopWork() {
    // The list is taken out of the member first, so that a callback that changes the member while
    // work is being stopped does not disturb the loop.
    const std::list<UEPI::IUepStopWorkCB*> running = std::move(runningRecalculations_);
    runningRecalculations_.clear();
    for (UEPI::IUepStopWorkCB* stop : running) stop->stopWork();
}

// ---- output

MMU::CRcPtr<PARI::CParameter> CCombinedDesign::getColorInformation() {
    // The 16 header bytes are reserved now and filled in after the loop, when the number of
    // entries and the length are known.
    std::vector<uint8_t> block(16, 0);
    uint32_t count = 0;
    CStopLayerIterator layers(designs_);
    while (CStopLayer* layer = layers.advance()) {
        const std::string brand = layer->getBrand();
        const std::string name = layer->getName();
        // 2 bytes of length, 2 of index, 3 of colour and 2 of number, plus the two zeros that end
        // the strings, make 11. A brand of 7 and a name of 3 characters give an entry of 21 bytes.
        const size_t length = 11 + brand.size() + name.size();
        // The block is a byte array of 16-bit length; it fills long before the entries' index does.
        if (count == kMaxColourLayers || block.size() + length > BTI::CByteArray::MAX_LENGTH) {
            trace(TCSI::TL_WARNING, "CCombinedDesign::getColorInformation: colour information truncated");
            break;
        }
        // Raised before the entry is built, so the stored index starts at 1.
        ++count;
        // Text that does not begin with a number gives 0. The entry keeps the low 16 bits, high
        // byte first: 1234 is stored as 0x04, 0xD2.
        const int number = static_cast<int>(std::strtol(layer->getNumber(), nullptr, 10));
        const uint8_t entry[9] = {static_cast<uint8_t>(length >> 8),
                                  static_cast<uint8_t>(length),
                                  static_cast<uint8_t>(count >> 8),
                                  static_cast<uint8_t>(count),
                                  layer->getRed(),
                                  layer->getGreen(),
                                  layer->getBlue(),
                                  static_cast<uint8_t>(number >> 8),
                                  static_cast<uint8_t>(number)};
        block.insert(block.end(), entry, entry + 9);
        block.insert(block.end(), brand.begin(), brand.end());
        block.push_back(0);
        block.insert(block.end(), name.begin(), name.end());
        block.push_back(0);
    }
    // The length stored in the header leaves out the block's first 8 bytes. One entry of 21 bytes
    // makes a block of 37 and a rest of 29.
    const size_t rest = block.size() - 8;
    block[3] = 1;
    block[7] = 8;
    block[10] = static_cast<uint8_t>(rest >> 8);
    block[11] = static_cast<uint8_t>(rest);
    block[12] = static_cast<uint8_t>(count >> 24);
    block[13] = static_cast<uint8_t>(count >> 16);
    block[14] = static_cast<uint8_t>(count >> 8);
    block[15] = static_cast<uint8_t>(count);
    auto* bytes = new BTI::CByteArray(static_cast<uint32_t>(block.size()));
    std::memcpy(bytes->getData(), block.data(), block.size());
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(kColourInformationId, new PARI::CVariant(bytes)));
}

// Writes the designs as bytes: a plain stitch is its two displacements, while 0x80 in the first
// place starts a command whose second byte selects it.
void CCombinedDesign::write(SERI::IOutputStreamer& output) {
    auto put = [&output](std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) output.writeChar(static_cast<char>(b));
    };
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        // Started from this design's own layers, so the walk ends with the design; the way to the
        // next design is written below.
        CStitchIterator stitches(design->getFirstStopLayer());
        unsigned char dx = 0;
        unsigned char dy = 0;
        int code = 0;
        while (stitches.nextWithFlags(&dx, &dy, &code)) {
            switch (code) {
                case 0:
                // Code 5 goes out like a plain stitch, so its marking does not survive in this
                // output.
                case 5:
                    put({dx, dy});
                    break;
                case 1:
                    put({0x80, 0x02, dx, dy});
                    break;
                case 2:
                    put({0x80, 0x01, dx, dy});
                    break;
                // Code 3 leaves no bytes in the output.
                case 3:
                    break;
                case 4:
                    // Unlike the codes with a displacement, 4 and 6 carry two fixed bytes, so dx
                    // and dy are not written for them.
                    put({0x80, 0x80, 0x07, 0x00});
                    break;
                case 6:
                    put({0x80, 0x80, 0x20, 0x00});
                    break;
                case 7:
                    put({0x80, 0xA1, dx, dy});
                    break;
                case 8:
                    put({0x80, 0xA0, dx, dy});
                    break;
                default:
                    // An unknown code fails the check instead of being skipped, because a dropped
                    // displacement would shift the stitches after it.
                    TQX_CHECK_COMBINED(false);
            }
        }
        CDesign* next = design->getNext();
        // The last design has no move to a successor and no separator; the closing bytes follow
        // directly.
        if (next == nullptr) break;
        const CStopLayer* nextLayer = next->getFirstStopLayer();
        const CStitchCoord* to = nextLayer != nullptr ? nextLayer->getFirstStitch() : nullptr;
        const CStitchCoord* from = CStitchIterator(design->getFirstStopLayer()).getLastStitch();
        if (to != nullptr && from != nullptr) {
            // A long move goes as several jumps of at most 127 each.
            int64_t restX = int64_t{CStitchCoord::whole(to->x)} - CStitchCoord::whole(from->x);
            int64_t restY = int64_t{CStitchCoord::whole(to->y)} - CStitchCoord::whole(from->y);
            // Both axes are cut to the limit independently until nothing is left. A move of 300
            // and -50 goes out as 127 and -50, 127 and 0, 46 and 0. The rests are 64 bits wide,
            // since the difference of two 32-bit positions may not fit in 32.
            while (restX != 0 || restY != 0) {
                const int64_t stepX =
                    restX > kLongMoveLimit ? kLongMoveLimit : (restX < -kLongMoveLimit ? -kLongMoveLimit : restX);
                const int64_t stepY =
                    restY > kLongMoveLimit ? kLongMoveLimit : (restY < -kLongMoveLimit ? -kLongMoveLimit : restY);
                // The signed step is stored as its two's complement byte, so -50 becomes 0xCE.
                put({0x80, 0x04, static_cast<uint8_t>(static_cast<int8_t>(stepX)),
                     static_cast<uint8_t>(static_cast<int8_t>(stepY))});
                restX -= stepX;
                restY -= stepY;
            }
        }
        // Separates two designs with the commands used for codes 2 and 4, the first with no
        // displacement. It is written even if one of the designs had no stitch to bridge from or
        // to.
        put({0x80, 0x01, 0x00, 0x00, 0x80, 0x80, 0x07, 0x00});
    }
    // Closes the output, also that of an empty combination.
    put({0x80, 0x81});
}

bool CCombinedDesign::save(SERI::IOutputStreamer& output) {
    // The streamer calls back into the part, which runs write on this object; the stream's state
    // afterwards tells whether it succeeded.
    output.writeObject(&expPart_);
    return output.isGood();
}

// A missing writer counts as a failed save.
bool CCombinedDesign::save(CWriterPtr writer) { return !writer.isNull() && writer->writeObject(expPart_); }

// Draws the outline first, then the stitches as lines in their layer's colour, then the circles.
// The text is built in memory and handed to the writer in one call.
bool CCombinedDesign::writeSvg(FSAI::IWriter* writer, UEPI::CStitchIteratorAccess outline) {
    if (writer == nullptr || !writer->isGood()) return false;
    const UEPI::CUepRect extent = getExtent(false);
    int64_t w = extent.xMax;
    int64_t h = extent.yMax;
    std::vector<std::pair<int64_t, int64_t>> hoop;
    if (outline.get() != nullptr) {
        while (UEPI::IStitchCoord* point = outline->next()) {
            float fx = 0.0f;
            float fy = 0.0f;
            point->getPosition(&fx, &fy);
            const int64_t x = CStitchCoord::whole(fx);
            const int64_t y = CStitchCoord::whole(fy);
            // The picture grows to hold outline points beyond the stitches, with 2 units to spare:
            // for a width of 100, a point at 150 gives 152.
            if (w < x) w = x + 2;
            if (h < y) h = y + 2;
            hoop.emplace_back(x, y);
        }
        // Rewinds the outline after the walk has used it up.
        outline->reset();
    }
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\r\n";
    out += "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 1.1//EN\" \"http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd\">\r\n";
    char header[200];
    // The view box uses the design's own units and the size divides them by 10, so 1250 units are
    // shown as 125 mm. The division drops a remainder.
    std::snprintf(
        header, sizeof header,
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%lldmm\" height=\"%lldmm\" viewBox=\"0 0 %lld %lld\" "
        "preserveAspectRatio=\"none\">\r\n",
        static_cast<long long>(w / 10), static_cast<long long>(h / 10), static_cast<long long>(w),
        static_cast<long long>(h));
    out += header;
    out += "<g>\r\n";
    if (!hoop.empty()) {
        out += "<polygon points=\"\r\n";
        // The SVG y axis points down, so heights are measured from the top edge: with h at 500, a
        // point at 120 is drawn at 380.
        for (const auto& [x, y] : hoop) appendf(out, "%lld,%lld ", x, h - y);
        out += "\" style=\"fill:rgb(250,250,250);stroke:black;stroke-width:2\"/>\r\n";
    }
    char style[120];
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            std::snprintf(style, sizeof style, "\" style=\"fill:none;stroke: rgb(%d,%d,%d);stroke-width:2\"/>\r\n",
                          layer->getRed(), layer->getGreen(), layer->getBlue());
            bool open = false;
            for (const CStitchCoord* node = layer->getFirstStitch(); node != nullptr; node = node->next) {
                // Hidden nodes and jumps add no point but do not end the line either, so it runs
                // straight on to the next visible stitch.
                if (node->isVisible() && node->function != 1) {
                    if (!open) out += "<polyline points=\"\r\n";
                    open = true;
                    appendf(out, "%lld,%lld ", CStitchCoord::whole(node->x), svgY(node->y, h));
                }
                // Tested after the node's own point has been added, so the line still reaches the
                // stitch at which it ends.
                if ((node->function == 4 || node->function == 5) && open) {
                    // The style text begins with the quote that closes the list of points, so it
                    // completes the element opened above.
                    out += style;
                    open = false;
                }
            }
            // A line still open at the end of the layer is closed here, since the next layer has
            // its own colour.
            if (open) out += style;
        }
    }
    char circle[200];
    // A second pass over the same stitches, because SVG paints in document order and the circles
    // are to lie on top of the lines of every design.
    for (CDesign* design = designs_; design != nullptr; design = design->getNext()) {
        for (CStopLayer* layer = design->getFirstStopLayer(); layer != nullptr; layer = layer->getNext()) {
            for (const CStitchCoord* node = layer->getFirstStitch(); node != nullptr; node = node->next) {
                if (node->function != 4 && node->function != 5) continue;
                std::snprintf(circle, sizeof circle,
                              "<circle cx=\"%d\" cy=\"%lld\" r=\"5\" stroke=\"black\" stroke-width=\"1.5\" "
                              "fill=\"rgb(%d,%d,%d)\"/>\r\n",
                              CStitchCoord::whole(node->x), static_cast<long long>(svgY(node->y, h)), layer->getRed(),
                              layer->getGreen(), layer->getBlue());
                out += circle;
            }
        }
    }
    out += "</g>\r\n</svg>";
    writer->write(out.data(), static_cast<uint32_t>(out.size()));
    return writer->isGood();
}

}  // namespace UEPExp
