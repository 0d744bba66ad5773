/*
 * Owns a growing list of stitches and hands them out in order, scales them or copies them.
 * stitchCount_ is kept beside the vector and must match its size, because the pattern's extent
 * uses it to recognise the last stitch of a run.
 */
#include "msbi/csewsegmentstitches.h"

#include <limits>

#include "mmu/cpagedpool.h"
#include "msbi/csewstitch.h"
#include "ossi/iosservicemgr.h"
#include "fatal/assertionfailed.h"

namespace MSBI {

namespace {
constexpr size_t kReservedStitches = 30;

MMU::CPagedPool& segmentPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSewSegmentStitches));
    return *pool;
}
}  // namespace

void* CSewSegmentStitches::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CSewSegmentStitches));
    return segmentPool().allocate();
}

void CSewSegmentStitches::operator delete(void* block) { segmentPool().free(block); }

CSewSegmentStitches::CSewSegmentStitches(uint16_t key, uint16_t repeatCount, const std::string& name)
    : key_(key), repeatCount_(repeatCount), name_(name) {
    stitches_.reserve(kReservedStitches);
}

CSewSegmentStitches::~CSewSegmentStitches() {
    // The vector holds plain pointers, so nothing else would free the stitches.
    for (CSewStitch* stitch : stitches_) delete stitch;
}

void CSewSegmentStitches::addStitch(int32_t relX, int32_t relY, uint16_t xBalance, uint16_t yBalance, bool isSkip,
                                    bool inRangeX, bool marker) {
    // The count is 16 bits wide; one more stitch could not be counted.
    TQX_CHECK(stitchCount_ < std::numeric_limits<uint16_t>::max());
    stitches_.push_back(new CSewStitch(relX, relY, xBalance, yBalance, isSkip, inRangeX, marker));
    ++stitchCount_;
}

// Null can mark the end because the list only ever receives pointers from new.
const CSewStitch* CSewSegmentStitches::getNextStitch(StitchIterator& it) const {
    if (it == stitches_.end()) return nullptr;
    return *it++;
}

bool CSewSegmentStitches::scaleY(double factor) {
    // Each stitch truncates by itself, so errors add up: relY 3 and 3 at 0.5 become 1 and 1, a
    // total of 2 and not 3.
    for (CSewStitch* stitch : stitches_) stitch->scaleY(factor);
    return true;
}

CSewSegmentStitches* CSewSegmentStitches::clone() const {
    auto* copy = new CSewSegmentStitches(key_, repeatCount_, name_);
    copy->stitches_.reserve(stitches_.size());
    for (const CSewStitch* stitch : stitches_) copy->stitches_.push_back(new CSewStitch(*stitch));
    // The stitches were pushed without addStitch, so the count has to be copied by hand.
    copy->stitchCount_ = stitchCount_;
    return copy;
}

void CSewSegmentStitches::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CSewSegmentStitches::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace MSBI
