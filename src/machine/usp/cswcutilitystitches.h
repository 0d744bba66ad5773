#pragma once
// The small utility combinations the stitch generator secures and ties up
// with: found on the storage device "Utility" by their pattern type, loaded on
// first demand and kept. A missing one is reported as an exception at every
// request and the caller falls back to basic securing.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "usp/aelement.h"

namespace USP {

class IStitchManager;

class CSwcUtilityStitches {
public:
    using ElementPtr = MMU::CRcPtr<AElement>;

    // The stitch manager's user callback decides whether a missing connecting stitch is reported.
    explicit CSwcUtilityStitches(IStitchManager* stitchManager);

    // The combination of the first catalogue entry of that pattern type; empty
    // when there is none (reported when the device, its catalogue or the read fails).
    ElementPtr loadUtilityStitch(const std::string& deviceName, int32_t patternType);
    // Loads all eight kept combinations; every missing one is reported.
    void loadAllUtilityStitches();

    // A copy of the kept combination, all eight loaded first when it is missing.
    ElementPtr getTieUpRegular() { return lazily(myTieUpRegular); }
    ElementPtr getTieUpStepStitch() { return lazily(myTieUpStepStitch); }
    ElementPtr getTieUpDecorativeStitch() { return lazily(myTieUpDecorativeStitch); }
    ElementPtr getTieUpButtonhole() { return lazily(myTieUpButtonhole); }
    ElementPtr getSecuring() { return lazily(mySecuring); }
    ElementPtr getSecuringInLineStyle() { return lazily(mySecuringInLineStyle); }
    ElementPtr getSecuringOnPositionStyle() { return lazily(mySecuringOnPositionStyle); }
    ElementPtr getConnectingStitch() { return lazily(myConnectingStitch); }
    // The kept combination as it is.
    ElementPtr getConnectingStitchLoaded() const { return myConnectingStitch; }
    ElementPtr getSecuringLoaded() const { return mySecuring; }

    // The securing-stitch data (type 37), loaded afresh each time.
    ElementPtr loadSecuringStitchData();

    // Adapt the on-position or in-line securing for the foot controller's back
    // kick or the temporary break at a pattern's end and compile it into the processor.
    bool overrideForFootControllerBackKick();
    bool overrideForPatternTemporaryBreakAtEnd();

private:
    ElementPtr lazily(const ElementPtr& member);
    bool overrideForFunctionChain(int32_t modeId, int32_t onPositionId, int32_t inLineId, const char* prefix);
    static void raise(const std::string& text);

    IStitchManager* itsStitchManager;
    ElementPtr myTieUpRegular;
    ElementPtr myTieUpStepStitch;
    ElementPtr myTieUpDecorativeStitch;
    ElementPtr myTieUpButtonhole;
    ElementPtr mySecuring;
    ElementPtr mySecuringInLineStyle;
    ElementPtr mySecuringOnPositionStyle;
    ElementPtr myConnectingStitch;
};

}  // namespace USP
