#pragma once
// One segment of a snapshot pattern: its stitches, run repeatCount times in a
// row. Shared through reference-counted pointers; pooled.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace MSBI {

class CSewStitch;

class CSewSegmentStitches {
public:
    using StitchIterator = std::vector<CSewStitch*>::const_iterator;

    CSewSegmentStitches(uint16_t key, uint16_t repeatCount = 1, const std::string& name = "(undefined)");
    // Deletes every stitch.
    virtual ~CSewSegmentStitches();
    CSewSegmentStitches(const CSewSegmentStitches&) = delete;
    CSewSegmentStitches& operator=(const CSewSegmentStitches&) = delete;

    // More than 65535 stitches in one segment is a broken precondition.
    void addStitch(int32_t relX, int32_t relY, uint16_t xBalance, uint16_t yBalance, bool isSkip, bool inRangeX,
                   bool marker = false);

    StitchIterator getStitchIterator() const { return stitches_.begin(); }
    // The next stitch, or null at the end.
    const CSewStitch* getNextStitch(StitchIterator& it) const;

    uint16_t getKey() const { return key_; }
    uint16_t getValue() const { return repeatCount_; }
    uint16_t getStitchCount() const { return stitchCount_; }
    std::string getName() const { return name_; }

    // relY of every stitch times the factor, truncated toward zero.
    bool scaleY(double factor);
    // A new segment with copies of this one's stitches.
    CSewSegmentStitches* clone() const;

    void addRef();
    // Deletes the segment when the last reference goes.
    void release();

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    uint16_t key_;
    uint16_t repeatCount_;
    uint16_t stitchCount_ = 0;
    std::string name_;
    std::atomic<uint32_t> count_{0};
    std::vector<CSewStitch*> stitches_;
};

}  // namespace MSBI
