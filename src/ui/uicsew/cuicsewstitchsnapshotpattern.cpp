#include "uicsew/cuicsewstitchsnapshotpattern.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "msbi/csewstitch.h"
#include "peg/pegthing.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uicsew/uicsewparameters.h"
#include "uif/uifscreen.h"

namespace UICSew {

namespace {

constexpr uint32_t kPatternOutOfRangeColour = 0xBF0000;

}  // namespace

CUICSewStitchSnapshotPattern::CUICSewStitchSnapshotPattern(CUICSewStitchSnapshotCombination* owner,
                                                           const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern)
    : owner_(owner) {
    TQX_CHECK(owner != nullptr);
    update(pattern);
}

CUICSewStitchSnapshotPattern::~CUICSewStitchSnapshotPattern() {
    segments_.clear();
    recentBalancedSegments_.clear();
}

void CUICSewStitchSnapshotPattern::update(const MMU::CRcPtr<MSBI::CSewPatternStitches>& pattern) {
    TQX_CHECK(!!pattern);
    index_ = pattern->getKey();
    repeatCount_ = pattern->getValue();
    kind_ = pattern->getLongParameterOrDefault();
    MSBI::CSewPatternStitches::SegmentIterator it = pattern->getSegmentIterator();
    MMU::CRcPtr<MSBI::CSewSegmentStitches> segment;
    while (pattern->getNextSegment(it, segment)) {
        auto known = std::find_if(segments_.begin(), segments_.end(), [&](const auto& s) {
            return static_cast<uint16_t>(s->getKey()) == static_cast<uint16_t>(segment->getKey());
        });
        if (known != segments_.end())
            *known = segment;
        else
            segments_.push_back(segment);
    }
    if (recentBalancedSegments_.empty()) keepRecentBalancedSegments(true);
    refresh();
}

void CUICSewStitchSnapshotPattern::keepRecentBalancedSegments(bool copy) {
    recentBalancedSegments_.clear();
    if (copy) recentBalancedSegments_ = segments_;
}

void CUICSewStitchSnapshotPattern::points(bool balance, bool single, std::vector<CStitchPoint>& out) const {
    pointsFrom(balance, single, originX_, originY_, out);
}

void CUICSewStitchSnapshotPattern::pointsFrom(bool, bool single, int32_t x, int32_t y,
                                              std::vector<CStitchPoint>& out) const {
    out.clear();
    out.reserve(300);
    const int32_t repetitions = single ? 1 : repetitionsToDraw();
    int32_t counter = 0;
    for (int32_t pass = 0; pass < repetitions; ++pass) {
        for (const auto& segment : segments_) {
            for (int32_t r = 0; r < segment->getValue(); ++r) {
                MSBI::CSewSegmentStitches::StitchIterator it = segment->getStitchIterator();
                int32_t n = 0;
                while (const MSBI::CSewStitch* stitch = segment->getNextStitch(it)) {
                    x += stitch->getRelX();
                    y += stitch->getRelY();
                    out.push_back({counter, r, stitch->isSkip() && n > 0, stitch->isInRangeX(), x, y});
                    ++n;
                }
            }
            ++counter;
        }
    }
}

void CUICSewStitchSnapshotPattern::endPoint(int32_t& x, int32_t& y) {
    std::vector<CStitchPoint> all;
    pointsFrom(false, false, x, y, all);
    if (all.empty()) return;
    x = all.back().x;
    y = all.back().y;
}

int32_t CUICSewStitchSnapshotPattern::lastRepetition(int32_t segment) const {
    for (const auto& s : segments_)
        if (s->getKey() == segment) return s->getValue() - 1;
    return 0;
}

void CUICSewStitchSnapshotPattern::getExtent(int32_t& minX, int32_t& maxX, int32_t& minY, int32_t& maxY, bool flagA,
                                             bool flagB) {
    std::vector<CStitchPoint> all;
    points(flagA, flagB, all);
    for (const CStitchPoint& p : all) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
}

void CUICSewStitchSnapshotPattern::getStitchPosition(int32_t, int32_t segment, int32_t stitch, int32_t& x, int32_t& y) {
    x = 0;
    y = 0;
    std::vector<CStitchPoint> all;
    points(false, true, all);
    const int32_t repetition = std::min(owner_->elementRepetition(), lastRepetition(segment));
    int32_t count = 0;
    for (const CStitchPoint& p : all) {
        if (p.segment != segment || p.repetition != repetition) continue;
        if (stitch == -1 || count == stitch) {
            x = p.x;
            y = p.y;
            return;
        }
        ++count;
    }
}

void CUICSewStitchSnapshotPattern::drawStitches(const CMapping& mapping, peg::PegThing* widget, bool) {
    std::vector<CStitchPoint> all;
    points(false, false, all);
    if (all.empty()) return;
    if (isIconKind(kind_)) {
        if (UIF::IUIFBitmapProvider* icon = patternTypeIcons().findIcon(kind_)) {
            if (const peg::PegBitmap* bitmap = icon->pegBitmap()) {
                int32_t x = all.front().x;
                int32_t y = all.front().y;
                mapping.mapToScreen(x, y);
                UIF::screenDrawBitmap(widget, peg::PegPoint::of(x - bitmap->width / 2, y - bitmap->height / 2).packed(),
                                      bitmap, false);
                return;
            }
        }
    }
    const uint32_t colour = stitchColour();
    int32_t lastX = all.front().x;
    int32_t lastY = all.front().y;
    mapping.mapToScreen(lastX, lastY);
    for (size_t i = 1; i < all.size(); ++i) {
        int32_t x = all[i].x;
        int32_t y = all[i].y;
        mapping.mapToScreen(x, y);
        if (!all[i].skip) {
            if (all[i].inRange)
                UIF::screenDrawLine(widget, lastX, lastY, x, y, {colour, colour, 0}, 1);
            else
                UIF::screenDrawLine(widget, lastX, lastY, x, y, {kPatternOutOfRangeColour, kPatternOutOfRangeColour, 0},
                                    2);
        }
        lastX = x;
        lastY = y;
    }
}

bool CUICSewStitchSnapshotPattern::isActive() {
    return static_cast<uint16_t>(owner_->selection()) == index_ || owner_->isAllPatternsSelected();
}

float CUICSewStitchSnapshotPattern::value() { return static_cast<float>(owner_->elementSegment()); }

void CUICSewStitchSnapshotPattern::setValue(float value) {
    sendLong(SnapshotParameter::kSewElementSegmentIndex, static_cast<int32_t>(value));
}

}  // namespace UICSew
