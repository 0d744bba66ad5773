/*
 * Holds one pattern as a private parameter copy plus reference-counted segments, and walks those
 * segments to measure, scale or clone it. scaleY changes the segment objects in place, so everyone
 * holding one sees the change, while clone copies down to the stitches and leaves the source
 * independent. A new pattern has a count of 0, and the release that brings the count back to 0
 * deletes it.
 */
#include "msbi/csewpatternstitches.h"

#include <algorithm>

#include "mmu/cpagedpool.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "fatal/assertionfailed.h"
#include "pari/paramids.h"

namespace MSBI {

namespace {
constexpr size_t kReservedSegments = 8;
constexpr int32_t kSewPatternType = PARI::SEW_PATTERN_TYPE;

// The pool is created on first use and never destroyed, so a pattern deleted during program exit
// still has a pool to return to.
MMU::CPagedPool& patternPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSewPatternStitches));
    return *pool;
}
}  // namespace

// Pool blocks have exactly this class's size; a derived class with added members would not fit.
void* CSewPatternStitches::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CSewPatternStitches));
    return patternPool().allocate();
}

void CSewPatternStitches::operator delete(void* block) { patternPool().free(block); }

// parameters_ is never null after this, which getLongParameterOrDefault relies on.
CSewPatternStitches::CSewPatternStitches(uint16_t key, uint16_t repeatCount, const PARI::IParameterSet* parameters,
                                         const std::string& name)
    : parameters_(parameters != nullptr ? new PARI::CReadParamSet(*parameters) : new PARI::CReadParamSet()),
      key_(key),
      repeatCount_(repeatCount),
      name_(name) {}

CSewPatternStitches::~CSewPatternStitches() {
    segments_.clear();
    delete parameters_;
}

// The pattern keeps the reference; the returned pointer is for filling the segment. Adding may
// reallocate the vector and invalidate iterators already handed out.
CSewSegmentStitches* CSewPatternStitches::addSegment(uint16_t key, uint16_t repeatCount, const std::string& name) {
    if (segments_.empty()) segments_.reserve(kReservedSegments);
    auto* segment = new CSewSegmentStitches(key, repeatCount, name);
    segments_.emplace_back(segment);
    return segment;
}

// The iterator must come from this pattern, as it is compared with this vector's end.
bool CSewPatternStitches::getNextSegment(SegmentIterator& it, MMU::CRcPtr<CSewSegmentStitches>& segment) const {
    if (it == segments_.end()) return false;
    segment = *it++;
    return true;
}

int32_t CSewPatternStitches::getLongParameterOrDefault() const {
    const PARI::CParameter* type = parameters_->IParameterSet::getParameter(kSewPatternType);
    if (type == nullptr) return DEFAULT_PATTERN_TYPE;
    // The value itself must be numeric: the catalogue type does not vouch for it.
    const PARI::CVariant* value = type->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull() || !value->isNumeric()) return DEFAULT_PATTERN_TYPE;
    return value->asLong();
}

void CSewPatternStitches::getExtent(int32_t& width, int32_t& height) const {
    // A run is one pass through a segment's stitches. Its first stitch sets x
    // (the last stitch's relX of the run before is not carried over) and
    // leaves y; its last stitch moves y only.
    bool first = true;
    // Example: stitches (0,0), (5,10), (7,10) run twice give x 0, 5, 5 in both runs and y 0, 10,
    // 20, then 20, 30, 40: width 5, height 40. Without stitches both stay 0. The pattern's own
    // repeatCount_ is not applied.
    int64_t x = 0, y = 0, minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const MMU::CRcPtr<CSewSegmentStitches>& segment : segments_) {
        const uint16_t count = segment->getStitchCount();
        for (uint16_t run = 0; run < segment->getValue(); ++run) {
            auto it = segment->getStitchIterator();
            uint16_t index = 0;
            while (const CSewStitch* stitch = segment->getNextStitch(it)) {
                if (first) {
                    // Seeding the bounds here keeps the origin out of the extent when the first
                    // stitch lies elsewhere.
                    x = minX = maxX = stitch->getRelX();
                    y = minY = maxY = stitch->getRelY();
                    first = false;
                } else if (index == 0) {
                    x = stitch->getRelX();
                } else {
                    y += stitch->getRelY();
                    if (index + 1 != count) x += stitch->getRelX();
                }
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                ++index;
            }
        }
    }
    width = static_cast<int32_t>(std::min<int64_t>(maxX - minX, INT32_MAX));
    height = static_cast<int32_t>(std::min<int64_t>(maxY - minY, INT32_MAX));
}

bool CSewPatternStitches::scaleY(int32_t segmentIndex, double factor) {
    if (segments_.empty()) return false;
    bool all = true;
    int32_t index = 0;
    for (const MMU::CRcPtr<CSewSegmentStitches>& segment : segments_) {
        if (segmentIndex != -1 && index > segmentIndex) break;
        // The call stands before "&& all" so that an earlier false cannot skip scaling this
        // segment.
        all = segment->scaleY(factor) && all;
        ++index;
    }
    return all;
}

CSewPatternStitches* CSewPatternStitches::clone() const {
    auto* copy = new CSewPatternStitches(key_, repeatCount_, parameters_, name_);
    copy->segments_.reserve(segments_.size());
    for (const MMU::CRcPtr<CSewSegmentStitches>& segment : segments_) copy->segments_.emplace_back(segment->clone());
    return copy;
}

void CSewPatternStitches::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CSewPatternStitches::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace MSBI
