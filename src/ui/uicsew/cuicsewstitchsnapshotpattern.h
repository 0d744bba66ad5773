#pragma once
// The picture of one pattern of the combination: its segments as the sewing controller reported
// them, where it starts in the combination, its stitch points in sewing order and its drawing;
// a value model over its segments.
#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uif/cuifvaluemodel.h"

namespace MSBI {
class CSewPatternStitches;
class CSewSegmentStitches;
}  // namespace MSBI

namespace UICSew {

class CUICSewStitchSnapshotCombination;

class CUICSewStitchSnapshotPattern : public CUICSewStitchSnapshot,
                                     public UIF::CUIFValueModel,
                                     public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // One needle penetration: the running segment number over all repetitions, the repetition
    // of its segment, whether no line leads to it, whether it lies in the needle range.
    struct CStitchPoint {
        int32_t segment = 0;
        int32_t repetition = 0;
        bool skip = false;
        bool inRange = true;
        int32_t x = 0;
        int32_t y = 0;
    };

    // Kinds drawn by their icon and not counted as real patterns.
    static bool isIconKind(int32_t kind) { return kind == 31 || kind == 32 || kind == 35 || kind == 44; }

    // Fatal without an owner or a pattern.
    CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* owner,
                                 const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern);
    ~CUICSewStitchSnapshotPattern() override;

    // Merges a new report of the same pattern: segments of a known key are replaced, new ones
    // appended, missing ones kept. Fatal for null.
    void update(const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern);

    uint16_t index() const { return index_; }
    int32_t kind() const { return kind_; }
    void origin(int32_t& x, int32_t& y) const {
        x = originX_;
        y = originY_;
    }
    void setOrigin(int32_t x, int32_t y) {
        originX_ = x;
        originY_ = y;
    }
    // From the start given, the last stitch point; unchanged without points.
    void endPoint(int32_t& x, int32_t& y);
    // Balance mode is not built here: both flags choose all repetitions (single: one).
    void points(bool balance, bool single, std::vector<CStitchPoint>& out) const;
    void pointsFrom(bool balance, bool single, int32_t x, int32_t y, std::vector<CStitchPoint>& out) const;
    // Repetitions of the segment minus 1; 0 without such a segment.
    int32_t lastRepetition(int32_t segment) const;
    void keepRecentBalancedSegments(bool copy);
    size_t segmentCount() const { return segments_.size(); }

    void drawStitches(const CMapping& mapping, peg::PegThing* widget, bool highlight) override;
    void getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool flagA, bool flagB) override;
    void getStitchPosition(int32_t pattern, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) override;
    bool hasSidewayMotion() override { return false; }
    void refresh() override { notifyObservers(); }

    UIF::IUIFBitmapProvider* bitmap() override { return bitmapProvider(); }
    bool isActive() override;
    float maximum() override { return static_cast<float>(segments_.size()) - 1; }
    float minimum() override { return 0; }
    float value() override;
    // Asks the controller for the segment; nothing changes here.
    void setValue(float value) override;

private:
    int32_t repetitionsToDraw() const { return repeatCount_ > 0 ? repeatCount_ : 10; }

    CUICSewStitchSnapshotCombination* owner_;
    uint16_t index_ = 0;
    uint16_t repeatCount_ = 1;
    int32_t kind_ = 4;
    std::vector<MMU::CRcPtr<MSBI::CSewSegmentStitches>> segments_;
    std::vector<MMU::CRcPtr<MSBI::CSewSegmentStitches>> recentBalancedSegments_;
    int32_t originX_ = 0;
    int32_t originY_ = 0;
};

}  // namespace UICSew
