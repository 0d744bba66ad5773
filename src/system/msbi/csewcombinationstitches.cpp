#include "msbi/csewcombinationstitches.h"

#include "mmu/cpagedpool.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "ossi/iosservicemgr.h"
#include "fatal/assertionfailed.h"

namespace MSBI {

namespace {
constexpr size_t kReservedPatterns = 8;

MMU::CPagedPool& combinationPool() {
    static auto* pool = new MMU::CPagedPool(sizeof(CSewCombinationStitches));
    return *pool;
}
}  // namespace

void* CSewCombinationStitches::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CSewCombinationStitches));
    return combinationPool().allocate();
}

void CSewCombinationStitches::operator delete(void* block) { combinationPool().free(block); }

CSewCombinationStitches::CSewCombinationStitches() = default;

CSewCombinationStitches::~CSewCombinationStitches() { clear(); }

CSewPatternStitches* CSewCombinationStitches::addPattern(uint16_t key, uint16_t repeatCount,
                                                         const PARI::IParameterSet* parameters,
                                                         const std::string& name) {
    if (patterns_.empty()) patterns_.reserve(kReservedPatterns);
    auto* pattern = new CSewPatternStitches(key, repeatCount, parameters, name);
    patterns_.emplace_back(pattern);
    return pattern;
}

void CSewCombinationStitches::clear() { patterns_.clear(); }

bool CSewCombinationStitches::getNextPattern(PatternIterator& it, MMU::CRcPtr<CSewPatternStitches>& pattern) const {
    if (it == patterns_.end()) return false;
    pattern = *it++;
    return true;
}

void CSewCombinationStitches::copyTo(CSewCombinationStitches& target) const {
    if (&target == this) return;  // clearing the target would empty the source
    target.clear();
    target.stretchFactor_ = stretchFactor_;
    if (!patterns_.empty()) {
        target.patterns_.reserve(patterns_.size());
        for (const MMU::CRcPtr<CSewPatternStitches>& pattern : patterns_) target.patterns_.push_back(pattern);
    }
    target.startX_ = startX_;
    target.startY_ = startY_;
}

bool CSewCombinationStitches::stretchPattern(int32_t patternIndex, double factor) {
    if (!wholeCombination_ || patterns_.empty()) return false;
    double ratio = 1.0;
    const double old = stretchFactor_;
    if (old > 0.0) {
        stretchFactor_ = factor;
        ratio = factor / old;
    }
    if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= patterns_.size()) return false;
    MMU::CRcPtr<CSewPatternStitches>& slot = patterns_[static_cast<size_t>(patternIndex)];
    if (ratio == 1.0) return slot->scaleY(-1, 1.0);  // changes nothing: no copy needed
    // Copies sent earlier may hold the pattern and be read on other threads:
    // scale a private copy and put it in this combination's place.
    MMU::CRcPtr<CSewPatternStitches> own(slot->clone());
    const bool scaled = own->scaleY(-1, ratio);
    slot = own;
    return scaled;
}

void CSewCombinationStitches::getBoundingBox(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) const {
    minX = maxX = startX_;
    minY = maxY = startY_;
    int32_t x = startX_, y = startY_;
    for (const MMU::CRcPtr<CSewPatternStitches>& pattern : patterns_) {
        auto segments = pattern->getSegmentIterator();
        MMU::CRcPtr<CSewSegmentStitches> segment;
        while (pattern->getNextSegment(segments, segment)) {
            auto stitches = segment->getStitchIterator();
            while (const CSewStitch* stitch = segment->getNextStitch(stitches)) {
                // Wrapping sums: an extreme move must not overflow the running position.
                x = static_cast<int32_t>(static_cast<uint32_t>(x) + static_cast<uint32_t>(stitch->getRelX()));
                y = static_cast<int32_t>(static_cast<uint32_t>(y) + static_cast<uint32_t>(stitch->getRelY()));
                if (x < minX) {
                    minX = x;
                } else if (x > maxX) {
                    maxX = x;
                }
                if (y < minY) {
                    minY = y;
                } else if (y > maxY) {
                    maxY = y;
                }
            }
        }
    }
}

uint16_t CSewCombinationStitches::getSegmentStitchCount(int32_t patternIndex, int32_t segmentIndex) const {
    if (patternIndex < 0 || static_cast<size_t>(patternIndex) >= patterns_.size() || segmentIndex < 0) return 0;
    const CSewPatternStitches& pattern = *patterns_[static_cast<size_t>(patternIndex)];
    auto segments = pattern.getSegmentIterator();
    MMU::CRcPtr<CSewSegmentStitches> segment;
    for (int32_t index = 0; pattern.getNextSegment(segments, segment); ++index) {
        if (index == segmentIndex) return segment->getStitchCount();
    }
    return 0;
}

void CSewCombinationStitches::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CSewCombinationStitches::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace MSBI
