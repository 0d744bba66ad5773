#pragma once
// A stitch pattern: the segments sewn one after the other, the pattern's own
// parameters, the geometry it aggregates from its segments, its vertical
// mirror state and the repeat count with its remainder.
#include <cstddef>
#include <string>

#include "usp/aadvancedelement.h"

namespace USP {

class CPattern : public AAdvancedElement {
public:
    CPattern(float x, float y);
    ~CPattern() override;

    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    const char* getClassName() override { return "Pattern"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    int32_t getVersion() override { return version_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }
    void setVersion(int32_t version) override { version_ = version; }
    // The change-offset parameters a stored pattern must have.
    void addMissingProperties() override;
    // Aggregates the segments' geometry; does nothing while it is current.
    bool calculate() override;
    void findCoordinateExtremaX(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) override;
    void findCoordinateExtremaY(double& nearestNegative, double& nearestPositive, double& farthestNegative,
                                double& farthestPositive, int32_t patternNumber, int32_t segmentNumber) override;
    double getAscender() override;
    // Not to be used: the descender gives the baseline.
    double getBaselinePosition() override;
    double getDescender() override;
    void getDesignRange(double& left, double& right) override;
    double getFirstAbsoluteX() override { return firstAbsoluteX_; }
    double getLastAbsoluteX() override { return lastAbsoluteX_; }
    // SEW_PATTERN_REPEAT_COUNT, 0 read as endless (9999); 0 without it.
    int32_t getRepeatCount() override;
    int32_t getRepeatCountRemainder() override;
    // The repeat count the snapshot sews; the factor is not written.
    int32_t getRepeatCountSnapshot(double& exactFactor) override;
    int32_t getType() override { return PATTERN; }
    // Its own request, exclusive-or the owner's when cumulative.
    bool isMirroredVertical(bool cumulative) override;
    bool hasUserSettings() override;
    // Negates the X offsets of the segments and its own.
    void invertHorizontal() override;
    AElement* makeDeepCopy() override;
    // Mirrors every segment and toggles the mirror state; the arguments are not read.
    void mirrorVertical(bool combination, bool pattern, double axis, double offset) override;
    void resetCounters() override;
    void resetTemporaryValues() override;
    void setFirstAbsoluteX(double x) override { firstAbsoluteX_ = static_cast<float>(x); }
    void setLastAbsoluteX(double x) override { lastAbsoluteX_ = static_cast<float>(x); }
    // Error 10 without segments.
    bool checkStructure() override;
    // Error 34 while not processed.
    bool checkProcessed() override;
    void updateRepeatRemainder() override;
    // The pattern functions, in their fixed order; the first failure ends it.
    bool setupAll() override;
    // SEW_MAX_SPEED found upwards, else a created one.
    bool setupSpeedLimit() override;
    // Every tear-down runs; true when none failed.
    bool teardownAll() override;

    // Unless the state is kept: measured lengths, counters and counter sequences start again.
    bool finish(bool keepState) override;
    // After the whole tree is set up: the function chain, tapering and the recording state.
    bool checkAfterSetup() override { return publishUserSettingsDefault(); }
    // The generator has sewn the pattern's stitches.
    void onPropertiesChanged() override { onElementLeft(); }
    // Asks the generator to switch the securing stitches off.
    void resetSecuringStitchRequest() override;
    // The TEMP values become DEFAULT (dropping the pattern number) or USER values.
    void takeOverTemporaryValues(bool asDefault) override;
    void updateFromControlLinks() override { updateWithLengthControlMode(); }
    // The middle taper in length-control mode 6 gives the total tapering length.
    void applyTapering(float) override { updateTaperingLengths(); }
    void updateGeometry() override { updateWithTaperingLength(); }
    void updateTapering() override { updateWithTaperingLength(); }
    void notifyControlLinkChanged(int32_t parameterId) override;

    // The pattern's own set-ups and tear-downs.
    virtual bool setupCounter();
    virtual bool setupGeometry();
    virtual bool setupSkipStitches();
    virtual bool setupInformation();
    virtual bool setupAccessories();
    virtual bool setupManual();
    virtual bool setupMeasurement();
    virtual bool setupRepeat();
    virtual bool setupSecuringStitches();
    virtual bool setupTapering();
    virtual bool teardownCounter();
    virtual bool teardownGeometry();
    virtual bool teardownInformation();
    virtual bool teardownAccessories();
    virtual bool teardownManual();
    virtual bool teardownMeasurement();
    virtual bool teardownRepeat();
    virtual bool teardownSecuringStitches();
    virtual bool teardownTapering();
    virtual void createRepeatCondition();

    // The first segment with a reference in X decides.
    bool hasHorizontalReference();
    // Segments that change on a counter: SEW_SEGMENT_CHANGE with a stitch or millimetre amount.
    int32_t getNumberOfCounterSegments();
    // Announces whether the recording of a measured pattern is finished.
    void updateWithLengthControlMode();
    void updateCounterSequences();
    void resetCounterSequences();
    // When the pattern's stitches are done: measured lengths, counters and the function chain.
    void onElementLeft();
    bool publishUserSettingsDefault();
    bool prepareUserSettings() { return true; }
    // The segments' lengths give the total tapering length.
    void updateTaperingLengths();
    // A rotated pattern moves sideways: the sideway-motion output and the X balance input.
    void adaptToOrientationAngle();
    bool prepareSecuringStitches();
    // Half the initial width, in the user's scale, as the SEW_SCALE_X default.
    bool initScaleXDefault();
    // Half the machine range as the X factor, when the sewable range lies within it.
    bool calculateHalfMachineRangeX();

    bool isMirrored() const { return mirroredVertical_; }
    double getScaleX() const { return scaleX_; }
    double getScaleY() const { return scaleY_; }

    // Scale limits and factors (combination mode or a segment placed by a reference in X).
    void createDefaultProperties();
    bool checkScaleLimits();
    bool configureScale() { return configureScaleX() && configureScaleY(); }
    bool configureScaleX();
    bool configureScaleY();
    // Scale and offset links and the operands the generator applies.
    void createGeometryInputs();
    void createGeometryOutputs();
    void createScalerX();
    void createScalerY();
    void createTranslatorX();
    void passScaleLayersToLinks();
    void passOffsetLayersToLink();
    // A direction whose factor is 0 is skipped.
    bool sendScaleToLinks();
    bool sendOffsetToLink();
    void updatePatternScale(bool x);
    // Fits a length to whole repeats (rounded up when forced or from half a repeat on).
    static bool snapToWholeRepeats(double& length, double repeatLength, double& remainder, bool forceUp);
    // Angle to the tapers (the end taper mirrored), centre line to every segment; then the lengths.
    void passTaperingAngle();
    void passTaperingCenterLine();
    // Divides the total tapering length: whole repeats for the tapers, the rest for the middle.
    void updateWithTaperingLength();
    void updateOffsetX();
    void setCommandOffsetY(double offset) { commandOffsetY_ = offset; }
    double getCommandOffsetY() const { return commandOffsetY_; }
    // Follows a change of the repeat count on the remainder.
    void updateWithRepeatCount();

    // From the pattern pool, which grows by pages; another size is a program error.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    void alignMirror();
    void linkInput(int32_t parameterId, bool observed);
    void linkOutput(int32_t parameterId);
    void linkInputTo(int32_t parameterId, const CParameterPtr& parameter, bool observed);
    void linkOutputTo(int32_t parameterId, const CParameterPtr& parameter);
    CParameterPtr createOverallSize(bool length);

    float firstAbsoluteX_ = 0.0F;
    float lastAbsoluteX_ = 0.0F;
    uint16_t objectId_ = 0;
    int32_t version_ = 2;
    double commandOffsetY_ = 0.0;
    bool mirroredVertical_ = false;
    bool keepsLinkValues_ = false;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
    CParameterPtr repeatCountParameter_;
};

}  // namespace USP
