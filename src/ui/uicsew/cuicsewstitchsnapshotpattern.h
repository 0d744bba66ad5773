#pragma once
// The picture of one pattern of the combination: its segments as the sewing controller reported
// them, where it starts in the combination, its stitch points in sewing order and its drawing
// through a stitch view, by the widget's style bits or one segment at a time; a value model over
// its segments.
#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/paramids.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace MSBI {
class CSewPatternStitches;
class CSewSegmentStitches;
}  // namespace MSBI

namespace UICSew {

class CUICSewStitchSnapshotCombination;
class CUICSewStitchView;

class CUICSewStitchSnapshotPattern : public CUICSewStitchSnapshot,
                                     public UIF::CUIFValueModel,
                                     public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    static constexpr int32_t kSewPatternType = PARI::SEW_PATTERN_TYPE;
    static constexpr int32_t kSewPatternShowPenetrationPoint = 114;
    static constexpr int32_t kSewPatternHasSidewayMotion = 120;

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

    // One segment of the pattern as an item of a segment list.
    class CSegmentPresentationModel : public UIF::CUIFDefaultPresentationModel {
    public:
        // Has no bitmap: the item asks it to draw the segment.
        class CDrawer : public UIF::IUIFBitmapProvider {
        public:
            explicit CDrawer(CSegmentPresentationModel* model) : model_(model) {}
            peg::PegBitmap* pegBitmap() override { return nullptr; }
            void drawMissing(peg::PegThing* widget) override;

        private:
            CSegmentPresentationModel* model_;
        };

        // Fatal without a snapshot.
        CSegmentPresentationModel(CUICSewStitchSnapshotPattern* snapshot, int32_t segment);
        ~CSegmentPresentationModel() override;

        UIF::IUIFBitmapProvider* bitmap() override { return drawer_; }
        // Through the view of the widget's name with this segment highlighted, else fitted into
        // the widget.
        void draw(peg::PegThing* widget);
        int32_t segment() const { return segment_; }

    private:
        int32_t segment_;
        CDrawer* drawer_;
        CUICSewStitchSnapshotPattern* snapshot_;
    };

    // Types drawn by their icon and not counted as real patterns.
    static bool isIconKind(int32_t type) { return type == 31 || type == 32 || type == 35 || type == 44; }

    // Fatal without an owner or a pattern.
    CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* owner,
                                 const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern);
    ~CUICSewStitchSnapshotPattern() override;

    // Merges a new report of the same pattern: segments of a known key are replaced, new ones
    // appended, missing ones kept. Fatal for null.
    void update(const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern);

    uint16_t patternIndex() const { return patternIndex_; }
    int32_t patternType() const { return patternType_; }
    uint16_t repeatCount() const { return repeatCount_; }
    bool showPenetrationPoints() const { return showPenetrationPoints_; }
    void getStart(int32_t& x, int32_t& y) const {
        x = startX_;
        y = startY_;
    }
    void setStart(int32_t x, int32_t y) {
        startX_ = x;
        startY_ = y;
    }
    // From the position given, the last stitch point of all repetitions; unchanged without points.
    void endPosition(int32_t& x, int32_t& y);
    // Balance: against the reference segments, when there are any; single: one repetition.
    void buildPoints(bool balance, bool single, std::vector<CStitchPoint>& points) const;
    void buildPointsFrom(bool balance, bool single, int32_t x, int32_t y, std::vector<CStitchPoint>& points) const;
    // Repetitions of the segment minus 1; 0 without such a segment.
    int32_t segmentRepetitionLimit(int32_t segment) const;
    // The repeat count, else 50 with the product switch, else 10.
    int32_t repetitionsToDraw() const;
    // The reference the balance views draw against: empty, or the segments as they are now.
    void keepRecentBalancedSegments(bool copy);
    size_t segmentCount() const { return segments_.size(); }

    // Snapshot.
    void drawStitches(const CMapping& mapping, peg::PegThing* widget, bool single) override;
    // Widens the extent given by every point, skip points included; unchanged without points.
    void getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool balance, bool single) override;
    // Of the segment in the owner's repetition (limited to the segment's): the first point for
    // stitch -1, else the stitch-th; (0, 0) when there is none.
    void getStitchPosition(int32_t pattern, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) override;
    bool hasSidewayMotion() override { return hasSidewayMotion_; }
    bool canShowSideways() override { return canRotate_; }
    void refresh() override { notifyObservers(); }
    void drawInView(peg::PegThing* widget, CUICSewStitchView* view) override;
    // The pattern with one segment standing out, for a segment list's item.
    void drawSegment(int32_t segment, const CMapping& mapping, peg::PegThing* widget);

    // Segment value model.
    UIF::IUIFBitmapProvider* bitmap() override { return bitmapProvider(); }
    bool isActive() override;
    float maximum() override { return static_cast<float>(segments_.size()) - 1; }
    float minimum() override { return 0; }
    UIF::CUIFPresentationModel* modelForValue(float value) override;
    // The pattern's number counted from 1.
    int32_t intValue() const { return patternIndex_ + 1; }
    float value() override;
    // Asks the controller for the segment; nothing changes here.
    void setValue(float value) override;

    // The marker bitmaps are let go when the UI ends.
    static void releaseMarkers();

private:
    // Where the element pointer puts the needle in this pattern.
    struct CNeedle {
        int32_t segment = 0;
        int32_t stitch = 0;
        int32_t x = 0;
        int32_t y = 0;
        bool visible = false;
    };

    // The icon of the pattern's type; none without one.
    const peg::PegBitmap* typeIcon() const;
    void drawIconOnStitches(peg::PegThing* widget, const CMapping& mapping, const peg::PegBitmap* bitmap);
    // From the first point to the last, while the current pattern is a neighbour or this the last.
    void drawDottedLine(peg::PegThing* widget, const CMapping& mapping, const std::vector<CStitchPoint>& points,
                        int32_t current, uint32_t colour) const;
    // False when the pointer names another pattern.
    bool findNeedle(peg::PegThing* widget, const CMapping& mapping, bool balance, CNeedle& at) const;
    bool isCurrentPattern() const;
    // The repetition the owner is in, limited to that of the segment.
    int32_t repetitionUsed(int32_t segment) const;

    bool hasSidewayMotion_ = false;
    bool canRotate_ = true;
    bool showPenetrationPoints_ = false;
    uint16_t patternIndex_ = 0;
    uint16_t repeatCount_ = 1;
    int32_t patternType_ = 4;
    std::vector<MMU::CRcPtr<MSBI::CSewSegmentStitches>> segments_;
    std::vector<MMU::CRcPtr<MSBI::CSewSegmentStitches>> recentBalancedSegments_;
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    CUICSewStitchSnapshotCombination* owner_;
};

}  // namespace UICSew
