#pragma once
// The processor's calls back into the sewing controller, in slot order.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace MSBI {
class CSewCombinationStitches;
}

namespace USPI {

class IUniversalSewingProcessorUserCB {
public:
    virtual ~IUniversalSewingProcessorUserCB() = default;
    virtual void onProcessorNotification(int32_t, int32_t, int32_t, int32_t) = 0;
    virtual bool applyTieUpStitchTarget() = 0;
    // The combination was released, or the one being activated cannot be used.
    virtual void disableStart() = 0;
    // initCombination accepted the new combination.
    virtual void enableStart() = 0;
    virtual bool forceNotification() = 0;
    // The stitch snapshot of the combination (true while it is exported); null when none.
    virtual MSBI::CSewCombinationStitches* updateSnapShotRanges(bool exporting) = 0;
    virtual bool getDragAndDropRegularSize(int32_t* value) = 0;
    virtual bool getElongationProcessDelayTime(int32_t* value) = 0;
    virtual bool isElementTreeProcessorEnabled() = 0;
    virtual bool hasFabricFeedX() = 0;
    virtual bool initCombination() = 0;
    // The tie-up or add-on generator ran out of stitches.
    virtual void notifyTieUpStitchesChanged() = 0;
    // Back-stepping started.
    virtual bool applyNeedleBarClutchForCommand() = 0;
    // Regular sewing resumed.
    virtual bool applyNeedleBarClutch() = 0;
    virtual void prepareForNewCombination() = 0;
    virtual void enterEditing() = 0;
    virtual bool quitEditing() = 0;
    // First notice at the end of an activation.
    virtual bool refreshSnapShot() = 0;
    virtual bool refreshSnapShotPattern(int32_t patternIndex) = 0;
    virtual bool refreshSnapShotSegment(int32_t patternIndex, bool flag) = 0;
    // Second notice at the end of an activation.
    virtual bool refreshSnapShotCombination() = 0;
    virtual bool rewindToCombinationStart() = 0;
    virtual bool rewindToCurrentPattern() = 0;
    // A change request with the value in the TEMP layer.
    virtual bool sendChangeParameterRequest(int32_t parameterId, bool value) = 0;
    virtual void sendParameterChanged(MMU::CRcPtr<PARI::CParameter> parameter) = 0;
    virtual bool modifySnapShot(int32_t patternIndex, double factor) = 0;
    // The processor took a new combination.
    virtual bool analyseCombination() = 0;
    virtual bool setRecalculateMaxDifferenceCoords(bool flag) = 0;
};

}  // namespace USPI
