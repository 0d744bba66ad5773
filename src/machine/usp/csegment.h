#pragma once
// A segment of a pattern: the actions sewn as one unit that is scaled,
// mirrored and repeated, the unscaled master copies of those actions, three
// geometric references to other segments and the parameters it takes over
// from other elements.
#include <cstddef>
#include <string>

#include "usp/aadvancedelement.h"
#include "usp/celementvector.h"
#include "usp/uspparamids.h"

namespace USP {

class COperandMap;

class CSegment : public AAdvancedElement {
public:
    CSegment(float x, float y);
    ~CSegment() override;

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    // Writes the master actions in place of the (scaled) children.
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override;
    const char* getClassName() override { return "Segment"; }
    void describeAttributes(SERI::ISerContext& context) override;
    // An existing control input of the id stays.
    void addControlInput(int32_t parameterId, const COperandPtr& operand) override;
    // One walk over the actions; does nothing while the values are current.
    bool calculate() override;
    void findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) override;
    void findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) override;
    // With a horizontal reference its own rectangle, else the pattern's (its own without pattern).
    void getDesignRange(double& left, double& right) override;
    // True when one of its references points into the target.
    bool findElementPointer(const CElementPointer& target, CElementPointer* referencing) override;
    // The rectangle's width times the scaler X; false without scaler.
    bool getCurrentWidth(double& width) override;
    // The extent operands; false while they give no value.
    bool getWidth(double& width) override;
    // The referenced extent, the measured length, else the height operand.
    bool getHeight(double& height) override;
    double getFirstAbsoluteX() override;
    double getFirstAbsoluteY() override;
    double getLastAbsoluteX() override;
    double getLastAbsoluteY() override;
    float getStoredValue() override { return static_cast<float>(storedValue_); }
    void setStoredValue(float value) override { storedValue_ = value; }
    // Its own parameter, else the one a reference property stands for.
    CParameterPtr getProperty(int32_t parameterId) override;
    CParameterPtr getPropertyCopy(int32_t parameterId) override;
    COperandPtr getRefExtX() override { return refExtX_; }
    COperandPtr getRefExtY() override { return refExtY_; }
    COperandPtr getRefOffX() override { return refOffX_; }
    COperandPtr getRefProperty(int32_t parameterId) override;
    int32_t getRefPropertyCount() override;
    COperandMap* getRefPropertyMap() override { return refPropertyMap_; }
    // From the measured length, the stitch counter or the repeat count; 9999 repeats until changed.
    int32_t getRepeatCount() override;
    int32_t getRepeatCountRemainder() override;
    // Passes for the stitch snapshot; exactFactor gets the unrounded factor where there is one.
    int32_t getRepeatCountSnapshot(double& exactFactor) override;
    // End Y minus start Y, times the segment's (else the pattern's) scaler Y when that has a value.
    double getScaledExtendY() override;
    // The same rounded to a multiple of the step when the step is above 0.
    double getScaledExtendY(double step) override;
    int32_t getType() override { return SEGMENT; }
    // Stored into the segment's tapering link when that has a value; then the length follows.
    void updateTaperingAngle(float angle) override;
    void updateTaperingCenterLine(float position) override;
    // SEW_SEGMENT_LENGTH from the tapering angle, the current width and the centre line.
    void updateGeometry() override;
    // Passed on to the pattern.
    void updateScale() override;
    // Announces the recording of the pattern as finished.
    void completeSegment() override { notifyPatternRecorded(); }
    // After the whole tree is set up: the referenced links and the scaler X.
    bool checkAfterSetup() override { return publishUserSettingsDefault(); }
    // The generator has sewn the segment's stitches.
    void onPropertiesChanged() override { onElementLeft(); }
    // Finishes a measured recording in length-control mode 5; false without a measured length.
    bool isSpecialSegment() override { return finishLengthRecording(); }
    // The recording state after a change of the length-control mode or of the segment change.
    void updateFromControlLinks() override { updateWithLengthControlMode(); }
    // Relocates the references after an edit; every reference is tried.
    bool resolveReferences(CElementPointer& target, bool follow) override;
    // Hands the segment to its reference operands as their owner.
    void prepareReferences() override;
    // The repeat condition advanced: the stitch counter and the remainder are announced.
    void updateRepeatRemainder() override;
    // Restarts the stitch counter.
    bool finish(bool) override;
    bool isMirroredVertical(bool cumulative) override;
    bool hasUserSettings() override;
    // Offset or extent in X taken over from another segment.
    bool hasReferences() override { return !refOffX_.isNull() || !refExtX_.isNull(); }
    bool hasProperty(int32_t parameterId) override;
    bool hasRefProperty(int32_t parameterId) override;
    // Negates SEW_SEGMENT_OFFSET_X and the SEW_OFFSET_X link.
    void invertHorizontal() override;
    AElement* makeDeepCopy() override;
    // Reverses the closed walk of the actions so that it starts at axis (the
    // start X); combination is the keep-sign flag, pattern and offset are not read.
    void mirrorVertical(bool combination, bool pattern, double axis, double offset) override;
    void removeRefProperty(int32_t parameterId) override;
    void setRefExtX(const COperandPtr& operand) override { refExtX_ = operand; }
    void setRefExtY(const COperandPtr& operand) override { refExtY_ = operand; }
    void setRefOffX(const COperandPtr& operand) override { refOffX_ = operand; }
    // Only a property operation with a parameter is entered.
    void setRefProperty(int32_t parameterId, const COperandPtr& operand) override;
    void setRefPropertyMap(COperandMap* map) override;
    // Error 9 with fewer than two actions.
    bool checkStructure() override;
    // Error 34 while not processed; else the scale and offset links take the segment's values.
    bool checkProcessed() override;
    bool syncOffsetFromSegment();
    bool syncScaleToControlInputs();
    // Leaves x as it is; with an X axis resolution it says that it cannot adjust.
    void getXAdjustedAccordingPatternSpaceSymmetry(double& x) override;
    // The ids of the reference properties.
    void acquireRefProperties(PARI::CParamIdKeySet& keys) override;
    // The links in their fixed order; the first failure ends it.
    bool setupAll() override;
    // Every tear-down runs; true when none failed.
    bool teardownAll() override;
    void notifyControlLinkChanged(int32_t parameterId) override;

    // The fill gap of a measured or counted last step.
    virtual bool getFillGapYForLms(double& gap, bool suppress);
    virtual bool getFillGapYLimited(double& gap, bool suppress, double target, double current);
    virtual bool getFillGapYMmCounter(double& gap, bool suppress);
    // The link of the element a reference property stands for; error 32 without that element.
    virtual COperandPtr getRefControlInput(int32_t parameterId);
    virtual COperandPtr getRefStateOutput(int32_t parameterId);
    // The segment's own set-ups and tear-downs.
    virtual bool setupCounters();
    virtual bool processExtentOperands();
    virtual bool setupScaling();
    virtual bool setupPlaceholder() { return true; }
    virtual bool setupLengthMeasuring();
    virtual bool setupRefProperties();
    virtual bool setupRepeat();
    virtual bool setupDynamicFeed();
    virtual bool setupSelectiveBalance();
    virtual bool setupTapering();
    virtual bool teardownCounters();
    virtual bool teardownExtentOperands();
    virtual bool teardownScaling();
    virtual bool teardownPlaceholder() { return true; }
    virtual bool teardownLengthMeasuring();
    virtual bool teardownRefProperties();
    virtual bool teardownRepeat();
    virtual bool teardownSelectiveBalance();
    virtual bool teardownTapering();
    // Chooses the first of the eight builders whose properties the segment has.
    virtual void createRepeatCondition();
    // The repeat count a measured or counted segment expects; 1 when its length is unavailable.
    virtual int32_t getRepeatCountEstimate(double& ratio);
    // The references take the numbers of the elements they resolved to; every reference is tried.
    virtual bool resolveReverseReferences();
    // Every segment of the pattern, then the pattern, recomputes its tapering lengths.
    virtual void updatePatternTaperingGeometry();

    // The named operations behind the slots above.
    bool publishUserSettingsDefault();
    void onElementLeft();
    void notifyPatternRecorded();
    bool finishLengthRecording();
    void updateWithLengthControlMode();
    // With the mm counter active its gap, else the measured one.
    bool needsFillGapY(double& gap, bool suppress) override;
    // Copies of the source's actions become the target's master actions.
    static void copyActionsInto(CSegment* source, CSegment* target);
    // Each action learns the needle position it reaches and the feed of its successor.
    static bool deriveActionLookAheadOf(CElementVector& actions);
    // The same on the segment's actions, which from the second on are titled by their place.
    void deriveActionLookAhead();
    // Adds the Y of every action of this segment.
    void addActionYToHeight(double& height);
    void createScalerX();
    // Scale factors from the machine's ranges to the segment's scale parameters.
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }
    bool configureScaleX();
    // A segment without feed keeps the factor 1.0.
    bool configureScaleY();
    bool configureScalingLimits();
    // False without the counter links of the set-up.
    bool checkLengthCounting();
    // Reactions to the links the segment observes.
    void onSegmentChange();
    void onLmsCurrentLengthChanged();
    // The measured length against the referenced target; the cutting space follows.
    float applyLmsCorrection();
    void onOffsetChanged();
    void onScaleXChanged();
    void onScaleYChanged();
    void onRepeatCountChanged();
    void onLengthControlModeChanged();
    void onAccumulatedLengthChanged();
    // One counter programming sequence used; true when none is left.
    bool consumeCounterProgrammingSequence();
    bool isLastCounterProgrammingSequence();
    float getMmCounterTemp();
    // One stitch counted on the counter output and handed to the limit link.
    void updateStitchCounterAmount();
    bool isRecordingFinishPending() const { return recordingFinishPending_; }
    int32_t getLmsRepeatCount();
    // Without its counter output warning 8 and an open count.
    int32_t getStitchCounterRepeatCount();
    void resetCounters() override;
    // Forgets the measured length.
    void resetTemporaryValues() override;
    int32_t getFillGapCount() const { return fillGapCount_; }
    int32_t getLmsRepeatCountRemainder();
    bool hasHorizontalReferences() const { return !refOffX_.isNull() && !refExtX_.isNull(); }
    bool hasDynamicFeedRange() { return hasProperty(SEW_DYNAMIC_FEED_RANGE); }

    AElement* getMasterAction(int32_t index) { return masterActions_.getAt(index); }
    int32_t getMasterActionCount() { return masterActions_.size(); }
    // The present actions become the master actions (shared, not copied).
    void makeActionsMaster();
    int32_t getElongationFactor() const { return elongationFactor_; }
    void setElongationFactor(int32_t factor) { elongationFactor_ = factor; }

    // From the segment pool, which grows by pages; another size is a program error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    void deleteRefProperties();
    void copyMasterActionsFrom(CElementVector& actions);
    // From the cached extrema of the pattern's segments (of one scale group when the index is not negative).
    void findExtrema(bool axisX, double& nearestNegative, double& nearestPositive, double& farthestNegative,
                     double& farthestPositive, int32_t segmentIndex);
    void traceWalkWarning(const std::string& text, int32_t index);
    void linkInput(int32_t parameterId, const CParameterPtr& parameter, bool observed);
    void linkOutput(int32_t parameterId, const CParameterPtr& parameter);
    void createDefaultProperties();
    void createGeometryControlInputs();
    void createGeometryStateOutputs();
    void createScalerY();
    void createTranslatorX();
    void copyScaleToControlInputs();
    void copyOffsetToControlInput();
    // The repeat conditions' builders and counts live in csegmentrepeatconditions.cpp.
    void rebuildScaledLength(bool ownerFallback);
    MMU::CRcPtr<IRepeatCondition> segmentChangeTrigger();
    MMU::CRcPtr<IRepeatCondition> makeLmsRepeatCondition();
    MMU::CRcPtr<IRepeatCondition> makeStitchCounterRepeatCondition();
    MMU::CRcPtr<IRepeatCondition> makeMmCounterRepeatCondition();
    MMU::CRcPtr<IRepeatCondition> makeTaperingRepeatCondition();
    MMU::CRcPtr<IRepeatCondition> makeManualRepeatCondition();
    MMU::CRcPtr<IRepeatCondition> makeSegmentChangeCondition();
    MMU::CRcPtr<IRepeatCondition> makeRepeatCountCondition();
    MMU::CRcPtr<IRepeatCondition> makeRepeatCountOrChangeCondition();
    double scaledLength();
    // End Y minus start Y times a scaler Y; false without a scaler value.
    bool scaledExtendY(double& extent, double step);
    void finishRecording();
    void finishMmCounterRecording();
    bool rewriteChanged(const CParameterPtr& parameter, double value);
    int32_t lmsCount(double current);

    COperandPtr heightOperand_;
    COperandPtr scaledLengthOperand_;
    COperandPtr widthOperand_;
    COperandPtr lengthStepOperand_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    int32_t fillGapCount_ = 0;
    bool recordingFinishPending_ = false;

    CParameterPtr repeatRemainderParameter_;
    COperandPtr refExtX_;
    COperandPtr refExtY_;
    COperandPtr refOffX_;
    double storedValue_ = 0.0;
    CElementVector masterActions_;
    int32_t elongationFactor_ = 1;
    SERI::IComplexType* refExtXPlain_ = nullptr;
    SERI::IComplexType* refExtYPlain_ = nullptr;
    SERI::IComplexType* refOffXPlain_ = nullptr;
    SERI::IComplexType* refPropertyPlain_ = nullptr;
    COperandMap* refPropertyMap_ = nullptr;
    bool writing_ = false;
};

}  // namespace USP
