/*
 * Holds plain tuning values and decides nothing itself. A value starts from its member
 * initialiser, can be replaced when the stored object is read through describeAttributes, and
 * leaves through an inline accessor. The coordinate distributor reads some switches in
 * startBehavior or readConfiguration and keeps the outcome in the axes or in its choice of command
 * getter. It reads others at the moment of use, such as the balance resolutions and the
 * back-stepping history size. A new value of the first kind needs that method to run again; one of
 * the second kind counts from the next use.
 */
#pragma once
// The sewing controller's tuning switches and constants: 99 keys loaded once
// from the stored object "SWC::CSwcConfiguration" (ID 1) and read through one
// accessor each. Keys without a default of their own start at zero, false or
// empty; the stored object supplies their values.
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "seri/icomplextype.h"

namespace SWC {

// IComplexType is the side by which the object is stored and loaded: class name, object ID and
// attribute list. OMReactive ties it to the event framework. With two bases, a pointer to one of
// them can differ in address from the object itself, so convert with static_cast or dynamic_cast
// and not through void*.
class CSwcConfiguration : public OMReactive, public SERI::IComplexType {
public:
    // Identifies the stored object together with the ID, so the text is part of the stored format
    // and must not follow a mere rename of the class. It points to a literal, which lives as long
    // as the program; callers of getClassName have nothing to free.
    static constexpr const char* kClassName = "SWC::CSwcConfiguration";

    // The thread may be left out, which gives a null thread. Marked explicit so that a bare
    // OMThread pointer is not silently turned into a configuration.
    explicit CSwcConfiguration(OMThread* thread = nullptr);
    ~CSwcConfiguration() override;

    // Builds a configuration without thread (not registered with any factory).
    static SERI::IComplexType* create();

    // IComplexType: the keys in their stored order.
    const char* getClassName() override { return kClassName; }
    // A new member below needs an entry in this method as well, otherwise loading cannot reach it
    // and it stays at its initialiser. Keep the order of the existing entries, because it is the
    // stored order.
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    // Overwrites the ID that a new object starts with; getObjectId returns the new one from then
    // on.
    void setObjectId(uint16_t id) override { objectId_ = id; }

    bool getSendParameterAnyway() const { return sendParameterAnyway_; }
    // Selects the command getter in CSwcCoordDistributor::readConfiguration: true takes
    // CSwcCommandGetter, false takes CSwcCommandGetterMixedSystem. The distributor starts with the
    // mixed one, so until readConfiguration has run this switch has no influence on the stitches.
    bool getEnableGetSeparatedCoords() const { return enableGetSeparatedCoords_; }
    bool getEnableElementTreeProcessor() const { return enableElementTreeProcessor_; }
    bool getHandleReverseSewingImmediately() const { return handleReverseSewingImmediately_; }
    bool getHandleBacksteppingImmediately() const { return handleBacksteppingImmediately_; }
    bool getUseRealAbsXMaxStroke() const { return useRealAbsXMaxStroke_; }
    bool getUseMsgQueue() const { return useMsgQueue_; }
    bool getUseEventsForNotifyImmediatelyBeforeStart() const { return useEventsForNotifyImmediatelyBeforeStart_; }
    int32_t getElongationProcessDelayTimeInMs() const { return elongationProcessDelayTimeInMs_; }
    float getDragAndDropRegularSize() const { return dragAndDropRegularSize_; }
    bool getWantFadeAndBreak() const { return wantFadeAndBreak_; }
    bool getWantGetSnapShot() const { return wantGetSnapShot_; }
    bool getHotSnapShotNotificationEnabled() const { return hotSnapShotNotificationEnabled_; }
    uint16_t getNotificationTimeOutMsgParameterChangedQueue() const {
        return notificationTimeOutMsgParameterChangedQueue_;
    }
    uint16_t getNotificationTimeOutSnapShotEnabled() const { return notificationTimeOutSnapShotEnabled_; }
    uint16_t getNotificationTimeOutSnapShotDisabled() const { return notificationTimeOutSnapShotDisabled_; }
    bool getIgnoreSpeedRestrictions() const { return ignoreSpeedRestrictions_; }
    bool getSpeedCheckRequired() const { return speedCheckRequired_; }
    // Handed to the needle-bar clutch axis in the distributor's startBehavior. The axis gets the
    // number and not a reference to this object, so a later change here does not reach it by
    // itself.
    uint16_t getNeedleBarClutchSpeedRestriction() const { return needleBarClutchSpeedRestriction_; }
    // Step by which the distributor scales the X balance: shift = balance * 100 * resolution. A
    // balance of 0.02 with a resolution of 0.1 shifts the feed by 0.2. At the initial 0.0 the
    // shift is zero whatever the balance is.
    float getBalanceXResolution() const { return balanceXResolution_; }
    // Same scaling for Y, used twice in the distributor: for the balance of the feed Y axis and
    // for the separate balance of the upper feed. Changing it alters both.
    float getBalanceYResolution() const { return balanceYResolution_; }
    // The distributor's fitToNeedleBarRanges takes its margin from the controller method of the
    // same name and not from this accessor, so follow the controller when tracing where the margin
    // comes from.
    float getRestrictedRangeXTolerance() const { return restrictedRangeXTolerance_; }
    float getRestrictedRangeYTolerance() const { return restrictedRangeYTolerance_; }
    // Copied into the clutch axis by readConfiguration, unlike the clutch speed limit, which
    // startBehavior passes on. Both methods have to run before the axis knows its full setup.
    bool getSetNeedleBarClutchInvolvedAlways() const { return setNeedleBarClutchInvolvedAlways_; }
    // Strings are returned by value, so a caller may keep the result even if the member is loaded
    // again later.
    std::string getTriggerPointForAbsoluteCoordsProcessing() const { return triggerPointForAbsoluteCoordsProcessing_; }
    std::string getTriggerPointForRelativeCoordsProcessing() const { return triggerPointForRelativeCoordsProcessing_; }
    int32_t getScalingDelayTime() const { return scalingDelayTime_; }
    bool getScalingDelayAscendingActive() const { return scalingDelayAscendingActive_; }
    bool getScalingDelayDescendingActive() const { return scalingDelayDescendingActive_; }
    // Passed to the thread tension axis in the distributor's startBehavior, if that axis exists.
    // The presser foot switch below goes to its own axis in the same way.
    bool getMappingSewThreadTensionToTqxThreadTensionIsActive() const {
        return mappingSewThreadTensionToTqxThreadTensionIsActive_;
    }
    bool getMappingSewPresserFootPressureToTqxPresserFootPressureIsActive() const {
        return mappingSewPresserFootPressureToTqxPresserFootPressureIsActive_;
    }
    // Read afresh in the distributor's restartSegment, so a new value counts from the next segment
    // restart.
    uint16_t getBackSteppingHistorySize() const { return backSteppingHistorySize_; }
    // Passed to the axis server as one flag for the axes together in the distributor's
    // startBehavior; it is not a setting of a single axis.
    bool getNotifyDifferentMaxTraversingRangeOnly() const { return notifyDifferentMaxTraversingRangeOnly_; }
    std::string getTestPin1() const { return testPin1_; }
    std::string getTestPin2() const { return testPin2_; }
    bool getUseOldUspNotification() const { return useOldUspNotification_; }
    bool getUseTieUpSecuringStitchesAfterThreadCutter() const { return useTieUpSecuringStitchesAfterThreadCutter_; }
    bool getFitScaleXToResolution() const { return fitScaleXToResolution_; }
    bool getFitScaleYToResolution() const { return fitScaleYToResolution_; }
    bool getFitCuttingSpaceWidthToResolution() const { return fitCuttingSpaceWidthToResolution_; }
    bool getFitScaleXToGUIResolution() const { return fitScaleXToGUIResolution_; }
    float getScaleXGUIResolution() const { return scaleXGUIResolution_; }
    bool getFitScaleYToGUIResolution() const { return fitScaleYToGUIResolution_; }
    float getScaleYGUIResolution() const { return scaleYGUIResolution_; }
    bool getFitCuttingSpaceWidthToGUIResolution() const { return fitCuttingSpaceWidthToGUIResolution_; }
    float getCuttingSpaceWidthGUIResolution() const { return cuttingSpaceWidthGUIResolution_; }
    bool getUseDefaultThreadTension() const { return useDefaultThreadTension_; }
    float getDefaultThreadTension() const { return defaultThreadTension_; }
    std::string getDefaultThreadTensionShifter() const { return defaultThreadTensionShifter_; }
    float getDefaultThreadTensionShifterEmphasis() const { return defaultThreadTensionShifterEmphasis_; }
    float getEmpiricalTTShifterOffsetForNeedleBarStrokeMm0() const {
        return empiricalTTShifterOffsetForNeedleBarStrokeMm0_;
    }
    float getEmpTTShifterOffsetFNBStrokeMm1() const { return empTTShifterOffsetFNBStrokeMm1_; }
    float getEmpTTShifterOffsetFNBStrokeMm2() const { return empTTShifterOffsetFNBStrokeMm2_; }
    float getEmpTTShifterOffsetFNBStrokeMm3() const { return empTTShifterOffsetFNBStrokeMm3_; }
    float getEmpTTShifterOffsetFNBStrokeMm4() const { return empTTShifterOffsetFNBStrokeMm4_; }
    float getEmpTTShifterOffsetFNBStrokeMm5() const { return empTTShifterOffsetFNBStrokeMm5_; }
    float getEmpTTShifterOffsetFNBStrokeMm6() const { return empTTShifterOffsetFNBStrokeMm6_; }
    float getEmpTTShifterOffsetFNBStrokeMm7() const { return empTTShifterOffsetFNBStrokeMm7_; }
    float getEmpTTShifterOffsetFNBStrokeMm8() const { return empTTShifterOffsetFNBStrokeMm8_; }
    float getEmpTTShifterOffsetFNBStrokeMm9() const { return empTTShifterOffsetFNBStrokeMm9_; }
    bool getStepStitchTTShifterOffsetInterpolated() const { return stepStitchTTShifterOffsetInterpolated_; }
    bool getStepStitchTTShifterIsEnabled() const { return stepStitchTTShifterIsEnabled_; }
    float getStepStitchTTShifterOffsetSL0_0() const { return stepStitchTTShifterOffsetSL0_0_; }
    float getStepStitchTTShifterOffsetSL0_3() const { return stepStitchTTShifterOffsetSL0_3_; }
    float getStepStitchTTShifterOffsetSL0_5() const { return stepStitchTTShifterOffsetSL0_5_; }
    float getStepStitchTTShifterOffsetSL1_0() const { return stepStitchTTShifterOffsetSL1_0_; }
    float getStepStitchTTShifterOffsetSL1_5() const { return stepStitchTTShifterOffsetSL1_5_; }
    float getStepStitchTTShifterOffsetSL2_0() const { return stepStitchTTShifterOffsetSL2_0_; }
    float getStepStitchTTShifterOffsetSL2_5() const { return stepStitchTTShifterOffsetSL2_5_; }
    float getStepStitchTTShifterOffsetSL3_0() const { return stepStitchTTShifterOffsetSL3_0_; }
    float getStepStitchTTShifterOffsetSL4_0() const { return stepStitchTTShifterOffsetSL4_0_; }
    float getStepStitchTTShifterOffsetSL5_0() const { return stepStitchTTShifterOffsetSL5_0_; }
    float getStepStitchTTShifterOffsetSL6_0() const { return stepStitchTTShifterOffsetSL6_0_; }
    bool getPracticalStitchTTShifterOffsetInterpolated() const { return practicalStitchTTShifterOffsetInterpolated_; }
    bool getPracticalStitchTTShifterIsEnabled() const { return practicalStitchTTShifterIsEnabled_; }
    float getPracticalStitchTTShifterOffsetSB0() const { return practicalStitchTTShifterOffsetSB0_; }
    float getPracticalStitchTTShifterOffsetSB1() const { return practicalStitchTTShifterOffsetSB1_; }
    float getPracticalStitchTTShifterOffsetSB2() const { return practicalStitchTTShifterOffsetSB2_; }
    float getPracticalStitchTTShifterOffsetSB3() const { return practicalStitchTTShifterOffsetSB3_; }
    float getPracticalStitchTTShifterOffsetSB4() const { return practicalStitchTTShifterOffsetSB4_; }
    float getPracticalStitchTTShifterOffsetSB5() const { return practicalStitchTTShifterOffsetSB5_; }
    float getPracticalStitchTTShifterOffsetSB6() const { return practicalStitchTTShifterOffsetSB6_; }
    float getPracticalStitchTTShifterOffsetSB7() const { return practicalStitchTTShifterOffsetSB7_; }
    float getPracticalStitchTTShifterOffsetSB8() const { return practicalStitchTTShifterOffsetSB8_; }
    float getPracticalStitchTTShifterOffsetSB9() const { return practicalStitchTTShifterOffsetSB9_; }
    bool getDecorativeStitchTTShifterOffsetInterpolated() const { return decorativeStitchTTShifterOffsetInterpolated_; }
    bool getDecorativeStitchTTShifterIsEnabled() const { return decorativeStitchTTShifterIsEnabled_; }
    float getDecorativeStitchTTShifterOffsetSB0() const { return decorativeStitchTTShifterOffsetSB0_; }
    float getDecorativeStitchTTShifterOffsetSB1() const { return decorativeStitchTTShifterOffsetSB1_; }
    float getDecorativeStitchTTShifterOffsetSB2() const { return decorativeStitchTTShifterOffsetSB2_; }
    float getDecorativeStitchTTShifterOffsetSB3() const { return decorativeStitchTTShifterOffsetSB3_; }
    float getDecorativeStitchTTShifterOffsetSB4() const { return decorativeStitchTTShifterOffsetSB4_; }
    float getDecorativeStitchTTShifterOffsetSB5() const { return decorativeStitchTTShifterOffsetSB5_; }
    float getDecorativeStitchTTShifterOffsetSB6() const { return decorativeStitchTTShifterOffsetSB6_; }
    float getDecorativeStitchTTShifterOffsetSB7() const { return decorativeStitchTTShifterOffsetSB7_; }
    float getDecorativeStitchTTShifterOffsetSB8() const { return decorativeStitchTTShifterOffsetSB8_; }
    float getDecorativeStitchTTShifterOffsetSB9() const { return decorativeStitchTTShifterOffsetSB9_; }

private:
    // Starts at the ID under which the stored object is kept; setObjectId may replace it.
    uint16_t objectId_ = 1;
    bool sendParameterAnyway_{false};
    bool enableGetSeparatedCoords_{false};
    bool enableElementTreeProcessor_{false};
    bool handleReverseSewingImmediately_{false};
    bool handleBacksteppingImmediately_{false};
    bool useOnTheFlyElongationAndDensity_{false};
    bool useElongationAndDensity_{false};
    bool useRealAbsXMaxStroke_{false};
    bool useMsgQueue_{false};
    bool useEventsForNotifyImmediatelyBeforeStart_{false};
    // The initialisers from here on are the values in force until the stored object is loaded, and
    // they remain for a key that loading does not set. Changing one therefore alters a machine
    // without stored data.
    int32_t elongationProcessDelayTimeInMs_{300};
    float dragAndDropRegularSize_{10.0F};
    bool wantFadeAndBreak_{false};
    bool wantGetSnapShot_{false};
    bool hotSnapShotNotificationEnabled_{false};
    // Unsigned 16 bits, so the three time-outs can hold 0 to 65535; a larger number assigned to
    // them would wrap around. The enabled and disabled snapshot cases have separate values because
    // their defaults differ, 333 and 100.
    uint16_t notificationTimeOutMsgParameterChangedQueue_{333};
    uint16_t notificationTimeOutSnapShotEnabled_{333};
    uint16_t notificationTimeOutSnapShotDisabled_{100};
    bool ignoreSpeedRestrictions_{false};
    bool speedCheckRequired_{false};
    uint16_t needleBarClutchSpeedRestriction_{1200};
    // Zero resolutions switch the balance shift off without a separate flag, since they are
    // factors in a product. The clamping to the axis limits still takes place in the distributor
    // when the configuration and the balance input are present.
    float balanceXResolution_{0.0F};
    float balanceYResolution_{0.0F};
    float restrictedRangeXTolerance_{0.0F};
    float restrictedRangeYTolerance_{0.0F};
    bool setNeedleBarClutchInvolvedAlways_{false};
    // The absolute pass of the distributor moves the axis traced as NPX, while the default trigger
    // here carries the FFY name; for the relative key below it is the other way round. The text
    // must match the trigger name exactly, including case, if it is compared as a string.
    std::string triggerPointForAbsoluteCoordsProcessing_{"FFY_Enable"};
    std::string triggerPointForRelativeCoordsProcessing_{"NPX_Enable"};
    int32_t scalingDelayTime_{100};
    bool scalingDelayAscendingActive_{false};
    bool scalingDelayDescendingActive_{false};
    bool mappingSewThreadTensionToTqxThreadTensionIsActive_{false};
    bool mappingSewPresserFootPressureToTqxPresserFootPressureIsActive_{false};
    // Goes to the sewing processor through setRegularSupplierValue whenever a segment is
    // restarted.
    uint16_t backSteppingHistorySize_{100};
    bool notifyDifferentMaxTraversingRangeOnly_{false};
    std::string testPin1_;
    std::string testPin2_;
    bool useOldUspNotification_{false};
    bool useTieUpSecuringStitchesAfterThreadCutter_{false};
    bool fitScaleXToResolution_{false};
    bool fitScaleYToResolution_{false};
    bool fitCuttingSpaceWidthToResolution_{false};
    // Switch and step are separate keys. Turning the switch on without supplying the step leaves
    // the step at 0.0, so set the two together. The same holds for the Y scale and the cutting
    // space width that follow.
    bool fitScaleXToGUIResolution_{false};
    float scaleXGUIResolution_{0.0F};
    bool fitScaleYToGUIResolution_{false};
    float scaleYGUIResolution_{0.0F};
    bool fitCuttingSpaceWidthToGUIResolution_{false};
    float cuttingSpaceWidthGUIResolution_{0.0F};
    // The switch, the tension, the shifter name and its emphasis are independent keys as well;
    // none of them is derived from another in this class.
    bool useDefaultThreadTension_{false};
    float defaultThreadTension_{0.0F};
    std::string defaultThreadTensionShifter_;
    float defaultThreadTensionShifterEmphasis_{0.0F};
    // First of ten offsets numbered 0 to 9. This one has the long spelling while 1 to 9 use the
    // shortened prefix, so a search for one spelling misses the others.
    float empiricalTTShifterOffsetForNeedleBarStrokeMm0_{0.0F};
    float empTTShifterOffsetFNBStrokeMm1_{0.0F};
    float empTTShifterOffsetFNBStrokeMm2_{0.0F};
    float empTTShifterOffsetFNBStrokeMm3_{0.0F};
    float empTTShifterOffsetFNBStrokeMm4_{0.0F};
    float empTTShifterOffsetFNBStrokeMm5_{0.0F};
    float empTTShifterOffsetFNBStrokeMm6_{0.0F};
    float empTTShifterOffsetFNBStrokeMm7_{0.0F};
    float empTTShifterOffsetFNBStrokeMm8_{0.0F};
    float empTTShifterOffsetFNBStrokeMm9_{0.0F};
    // The interpolation switch and the enable switch are two keys; both start off, so loading
    // offsets alone changes neither.
    bool stepStitchTTShifterOffsetInterpolated_{false};
    bool stepStitchTTShifterIsEnabled_{false};
    // The numbers in these names are not evenly spaced: 0_0, 0_3, 0_5, then 1_0 to 3_0 in halves,
    // then 4_0, 5_0 and 6_0. A position in the series cannot be computed by dividing by one fixed
    // step.
    float stepStitchTTShifterOffsetSL0_0_{0.0F};
    float stepStitchTTShifterOffsetSL0_3_{0.0F};
    float stepStitchTTShifterOffsetSL0_5_{0.0F};
    float stepStitchTTShifterOffsetSL1_0_{0.0F};
    float stepStitchTTShifterOffsetSL1_5_{0.0F};
    float stepStitchTTShifterOffsetSL2_0_{0.0F};
    float stepStitchTTShifterOffsetSL2_5_{0.0F};
    float stepStitchTTShifterOffsetSL3_0_{0.0F};
    float stepStitchTTShifterOffsetSL4_0_{0.0F};
    float stepStitchTTShifterOffsetSL5_0_{0.0F};
    float stepStitchTTShifterOffsetSL6_0_{0.0F};
    // This group and the decorative one below have the same shape, two switches and offsets 0 to
    // 9, but separate storage. An offset changed for one kind of stitch does not carry over to the
    // other.
    bool practicalStitchTTShifterOffsetInterpolated_{false};
    bool practicalStitchTTShifterIsEnabled_{false};
    float practicalStitchTTShifterOffsetSB0_{0.0F};
    float practicalStitchTTShifterOffsetSB1_{0.0F};
    float practicalStitchTTShifterOffsetSB2_{0.0F};
    float practicalStitchTTShifterOffsetSB3_{0.0F};
    float practicalStitchTTShifterOffsetSB4_{0.0F};
    float practicalStitchTTShifterOffsetSB5_{0.0F};
    float practicalStitchTTShifterOffsetSB6_{0.0F};
    float practicalStitchTTShifterOffsetSB7_{0.0F};
    float practicalStitchTTShifterOffsetSB8_{0.0F};
    float practicalStitchTTShifterOffsetSB9_{0.0F};
    bool decorativeStitchTTShifterOffsetInterpolated_{false};
    bool decorativeStitchTTShifterIsEnabled_{false};
    float decorativeStitchTTShifterOffsetSB0_{0.0F};
    float decorativeStitchTTShifterOffsetSB1_{0.0F};
    float decorativeStitchTTShifterOffsetSB2_{0.0F};
    float decorativeStitchTTShifterOffsetSB3_{0.0F};
    float decorativeStitchTTShifterOffsetSB4_{0.0F};
    float decorativeStitchTTShifterOffsetSB5_{0.0F};
    float decorativeStitchTTShifterOffsetSB6_{0.0F};
    float decorativeStitchTTShifterOffsetSB7_{0.0F};
    float decorativeStitchTTShifterOffsetSB8_{0.0F};
    float decorativeStitchTTShifterOffsetSB9_{0.0F};
};

}  // namespace SWC
