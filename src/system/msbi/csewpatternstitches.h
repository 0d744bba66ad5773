#pragma once
// One pattern of a stitch snapshot: a copy of its parameter set and its
// segments. Shared through reference-counted pointers; pooled.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "mmu/crcptr.h"

namespace PARI {
class CReadParamSet;
class IParameterSet;
}  // namespace PARI

namespace MSBI {

class CSewSegmentStitches;

class CSewPatternStitches {
public:
    using SegmentIterator = std::vector<MMU::CRcPtr<CSewSegmentStitches>>::const_iterator;

    // The pattern type when the set has no usable SEW_PATTERN_TYPE.
    static constexpr int32_t DEFAULT_PATTERN_TYPE = 4;

    // Copies the parameter set (null: an empty set) and the name.
    CSewPatternStitches(uint16_t key, uint16_t repeatCount, const PARI::IParameterSet* parameters,
                        const std::string& name = "(undefined)");
    virtual ~CSewPatternStitches();
    CSewPatternStitches(const CSewPatternStitches&) = delete;
    CSewPatternStitches& operator=(const CSewPatternStitches&) = delete;

    CSewSegmentStitches* addSegment(uint16_t key, uint16_t repeatCount = 1, const std::string& name = "(undefined)");
    SegmentIterator getSegmentIterator() const { return segments_.begin(); }
    // False at the end; else stores the segment, advances and answers true.
    bool getNextSegment(SegmentIterator& it, MMU::CRcPtr<CSewSegmentStitches>& segment) const;

    uint16_t getKey() const { return key_; }
    uint16_t getValue() const { return repeatCount_; }
    std::string getName() const { return name_; }

    // The pattern's own parameters.
    const PARI::CReadParamSet* getParameters() const { return parameters_; }
    // SEW_PATTERN_TYPE's effective TEMP value when it is numeric, else 4.
    int32_t getLongParameterOrDefault() const;
    // Width and height of the pattern with every segment repeated.
    void getExtent(int32_t& width, int32_t& height) const;
    // Scales the segments 0 to segmentIndex (all for -1); false without segments.
    bool scaleY(int32_t segmentIndex, double factor);
    // A new pattern with the same parameters and private copies of the segments.
    CSewPatternStitches* clone() const;

    void addRef();
    // Deletes the pattern when the last reference goes.
    void release();

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    PARI::CReadParamSet* parameters_;
    uint16_t key_;
    uint16_t repeatCount_;
    std::vector<MMU::CRcPtr<CSewSegmentStitches>> segments_;
    std::string name_;
    std::atomic<uint32_t> count_{0};
};

}  // namespace MSBI
