#pragma once
// The stitch snapshot of a sewing combination: its patterns in order, each with
// its segments and stitches. Copies share the patterns; stretching a pattern
// replaces it by a private copy first, so earlier copies never see the change.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"

namespace PARI {
class IParameterSet;
}

namespace MSBI {

class CSewPatternStitches;

class CSewCombinationStitches {
public:
    using PatternIterator = std::vector<MMU::CRcPtr<CSewPatternStitches>>::const_iterator;

    CSewCombinationStitches();
    virtual ~CSewCombinationStitches();
    CSewCombinationStitches(const CSewCombinationStitches&) = delete;
    CSewCombinationStitches& operator=(const CSewCombinationStitches&) = delete;

    // The combination holds the only reference to the new pattern.
    CSewPatternStitches* addPattern(uint16_t key, uint16_t repeatCount, const PARI::IParameterSet* parameters,
                                    const std::string& name = "(undefined)");
    void clear();

    PatternIterator getPatternIterator() const { return patterns_.begin(); }
    // False at the end; else stores the pattern, advances and answers true.
    bool getNextPattern(PatternIterator& it, MMU::CRcPtr<CSewPatternStitches>& pattern) const;

    int32_t getPatternCount() const { return static_cast<int32_t>(patterns_.size()); }
    double getStretchFactor() const { return stretchFactor_; }
    void setStretchFactor(double factor) { stretchFactor_ = factor; }
    void getStartPosition(int32_t& x, int32_t& y) const {
        x = startX_;
        y = startY_;
    }
    std::string getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    bool exceedsLimits() const { return exceedsLimits_; }
    void setExceedsLimits(bool exceeds) { exceedsLimits_ = exceeds; }
    bool isWholeCombination() const { return wholeCombination_; }
    void setWholeCombination(bool whole) { wholeCombination_ = whole; }

    // The target shares this combination's patterns; its name and flags stay.
    void copyTo(CSewCombinationStitches& target) const;
    // Scales relY of the pattern at the index by new factor / stored factor.
    bool stretchPattern(int32_t patternIndex, double factor);
    // Walks every stitch once (repeat counts not applied) from the start position.
    void getBoundingBox(int32_t& minX, int32_t& minY, int32_t& maxX, int32_t& maxY) const;
    // 0 when either index does not exist.
    uint16_t getSegmentStitchCount(int32_t patternIndex, int32_t segmentIndex) const;

    void addRef();
    // Deletes the combination when the last reference goes.
    void release();

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    bool exceedsLimits_ = true;
    bool wholeCombination_ = true;
    double stretchFactor_ = 1.0;
    std::vector<MMU::CRcPtr<CSewPatternStitches>> patterns_;
    std::string name_ = "(undefined)";
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    std::atomic<uint32_t> count_{0};
};

}  // namespace MSBI
