#pragma once
// Stretches patterns along the feed by their size factor while their stitches
// keep the set density: a satin segment is re-laid as a zig-zag of as many
// stitches as the stretched length calls for, a straight segment gets its
// feeds scaled and each stitch divided by the whole part of the factor. Every
// run starts from the segments' loaded actions, so runs do not accumulate.
#include "usp/cswceditor.h"

namespace USP {

class CSwcEditorElongationAndDensity : public CSwcEditor {
public:
    CSwcEditorElongationAndDensity(CSwcCombinationSupplier* supplier, IStitchManager* stitchManager);
    using CSwcEditor::execute;

    // A negative index works on every pattern, otherwise on that pattern only.
    bool execute(int32_t patternIndex) override;

    bool elongateAccordingDensity(AElement* pattern, int32_t patternIndex);
    bool elongateAccordingSatinStyle(AElement* segment, float factor, int32_t segmentIndex, int32_t patternIndex,
                                     float density, double nextX, const ElementPtr& treeSegment);
    bool elongateAccordingStraightStyle(AElement* segment, float factor, int32_t segmentIndex, int32_t patternIndex,
                                        double nextX, const ElementPtr& treeSegment);

    // Cumulative positions of the copy's loaded actions, scaled along the feed.
    struct CAccumulated {
        double sumX = 0.0;
        double sumY = 0.0;
        double lastY = 0.0;
        bool small = false;
        double minX = 0.0;
        double maxX = 0.0;
    };
    static CAccumulated accumulateLoadedActions(AElement* copy, double factor, double nextX);
    // The X at which the scaled outline reaches y + step on the side zig gives.
    static double interpolateX(double y, double step, bool zig, AElement* copy, int32_t& k);
    static void selectInterpolationPoints(bool rising, bool zig, int32_t i, AElement* copy, double& x1, double& y1,
                                          double& x2, double& y2);

    void setFeedLimits(double lower, double upper) {
        myFeedLower = lower;
        myFeedUpper = upper;
    }
    double getFeedLower() const { return myFeedLower; }
    double getFeedUpper() const { return myFeedUpper; }

private:
    double myFeedLower = -100.0;
    double myFeedUpper = 100.0;
};

}  // namespace USP
