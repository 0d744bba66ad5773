#pragma once
// Where sewing starts in a combination with length-measuring patterns: records
// which pattern carries which length-control mark when a combination is
// loaded, sets the marks when the length control mode changes, and rewinds the
// pattern processor to the pattern of a variant or to a position of the
// current pattern. Lives on the sewing controller's thread.
#include <cstdint>

#include "framework/omstatechart.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "swc/aswcobject.h"
#include "tcsi/cobservablereactive.h"

namespace USPI {
class CUspElementPosition;
class IUniversalSewingProcessor;
}  // namespace USPI

namespace SWC {

class ISewingController;

class CSwcCombinationStarter : public TCSI::CObservableReactive, public ASwcObject {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    // Without a controller the starter cannot work (fatal); active is kept
    // for the construction list's form and changes nothing.
    CSwcCombinationStarter(ISewingController* controller, OMThread* thread, bool active = true);
    ~CSwcCombinationStarter() override;

    // Does nothing without a processor or parameter; a refusal is traced.
    virtual void setControlLinkValue(ParameterPtr parameter, const USPI::CUspElementPosition* position, bool reprocess,
                                     bool notify, bool force, int32_t layer);

    // Starts the statechart (working, regularSewing); false with a warning when refused.
    bool startBehavior() override;

    // Finishes pending tie-up stitches, moves the processor to the position
    // with the regular generator, initialises the combination there (action
    // negative) or forces the process trigger, and releases the tie-up
    // stitches again.
    void rewind(int32_t pattern, int32_t segment, int32_t action, bool flag);
    // 0: the combination's start, 1: the current pattern's, 2: segment's,
    // 3: action's; other levels do nothing.
    void rewindByLevel(int32_t level);
    void rewindToFirstPattern();
    // Queued rewinds to the recorded pattern of a variant, else (with a
    // warning) to the first pattern.
    void rewindToLMSPattern();
    void rewindToStitchCounterPattern();
    void rewindToMmCounterPattern();
    void rewindToManualPattern();
    void releaseRewind(int32_t pattern, int32_t segment, int32_t action);

    bool hasLMSPattern() const { return lmsPatternIndex_ >= 0; }
    bool hasStitchCounterPattern() const { return stitchCounterPatternIndex_ >= 0; }
    bool hasMmCounterPattern() const { return mmCounterPatternIndex_ >= 0; }
    bool hasManualPattern() const { return manualPatternIndex_ >= 0; }
    int32_t getLengthControlMode() const { return lengthControlMode_; }
    int32_t getLMSPatternIndex() const { return lmsPatternIndex_; }
    int32_t getManualPatternIndex() const { return manualPatternIndex_; }
    int32_t getMmCounterPatternIndex() const { return mmCounterPatternIndex_; }
    int32_t getStitchCounterPatternIndex() const { return stitchCounterPatternIndex_; }

    // Remembers the length control mode at the current position (kept when none).
    void readLengthControlMode();
    // Writes the remembered mode back and rewinds to its variant's pattern.
    void applyLengthControlModeValue();
    // Records the marked patterns of a newly loaded combination and resets their marks.
    void analyseCombination();
    // Sets the marks of the recorded patterns for the new mode (an empty parameter is fatal).
    void applyLengthControlMode(ParameterPtr mode);

    // The innermost active state: the sewing variant.
    const char* getStateName() const { return chart_.getCurrentStateName("not started"); }

    void enterLengthControlMode();
    void leaveLengthControlMode();
    void enterSewingManual();
    void enterSewingLMS();
    void enterSewingStCnt();

private:
    USPI::IUniversalSewingProcessor* processor() const;
    void rewindToVariant(int32_t index, const char* operation);
    void rewindForMode(int32_t mode);

    int32_t lengthControlMode_ = -1;
    int32_t lmsPatternIndex_ = -1;
    int32_t manualPatternIndex_ = -1;
    int32_t mmCounterPatternIndex_ = -1;
    int32_t stitchCounterPatternIndex_ = -1;
    ISewingController* itsISewingController_ = nullptr;
    OMStatechartOf<CSwcCombinationStarter> chart_{this, "CSwcCombinationStarter"};
};

}  // namespace SWC
