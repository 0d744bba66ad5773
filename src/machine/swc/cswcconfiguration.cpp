/*
 * Connects the settings of the sewing controller with the attribute names under which a
 * serialisation context knows them. create() supplies an instance and describeAttributes()
 * presents its members to the context one after another; no setting is evaluated here. The
 * constructor gives no setting a value, so defaults belong at the member declarations.
 */
#include "swc/cswcconfiguration.h"

#include "seri/attributes.h"
#include "seri/isercontext.h"

namespace SWC {

// The thread goes only to the reactive base class; no setting depends on it.
CSwcConfiguration::CSwcConfiguration(OMThread* thread) : OMReactive(thread) {}

CSwcConfiguration::~CSwcConfiguration() = default;

// Relies on the default for the thread argument. The new object is returned as a bare pointer and
// nothing here keeps or deletes it, so its lifetime is up to the caller.
SERI::IComplexType* CSwcConfiguration::create() { return new CSwcConfiguration(); }

// The list has no conditions, so every context meets the same names in the same order. Each name
// is a literal of its own: renaming a member leaves it unchanged, while editing the literal
// changes the name the context sees. A new setting needs a line here as well as a member, or the
// context never learns of it. Values are neither checked nor converted at this point.
void CSwcConfiguration::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "SendParameterAnyway", sendParameterAnyway_);
    SERI::addAttribute(context, "EnableGetSeparatedCoords", enableGetSeparatedCoords_);
    SERI::addAttribute(context, "EnableElementTreeProcessor", enableElementTreeProcessor_);
    SERI::addAttribute(context, "HandleReverseSewingImmediately", handleReverseSewingImmediately_);
    SERI::addAttribute(context, "HandleBacksteppingImmediately", handleBacksteppingImmediately_);
    SERI::addAttribute(context, "UseOnTheFlyElongationAndDensity", useOnTheFlyElongationAndDensity_);
    SERI::addAttribute(context, "UseElongationAndDensity", useElongationAndDensity_);
    SERI::addAttribute(context, "UseRealAbsXMaxStroke", useRealAbsXMaxStroke_);
    SERI::addAttribute(context, "UseMsgQueue", useMsgQueue_);
    SERI::addAttribute(context, "UseEventsForNotifyImmediatelyBeforeStart", useEventsForNotifyImmediatelyBeforeStart_);
    // The name fixes the unit as milliseconds, so a changed unit would need a new name too.
    SERI::addAttribute(context, "ElongationProcessDelayTimeInMs", elongationProcessDelayTimeInMs_);
    SERI::addAttribute(context, "DragAndDropRegularSize", dragAndDropRegularSize_);
    SERI::addAttribute(context, "WantFadeAndBreak", wantFadeAndBreak_);
    SERI::addAttribute(context, "WantGetSnapShot", wantGetSnapShot_);
    SERI::addAttribute(context, "HotSnapShotNotificationEnabled", hotSnapShotNotificationEnabled_);
    // The parameter queue and the two snapshot states each have their own timeout, so changing one
    // leaves the others as they are. Unlike the elongation delay above, these names state no unit;
    // check where a value is used before changing it.
    SERI::addAttribute(context, "NotificationTimeOutMsgParameterChangedQueue",
                       notificationTimeOutMsgParameterChangedQueue_);
    SERI::addAttribute(context, "NotificationTimeOutSnapShotEnabled", notificationTimeOutSnapShotEnabled_);
    SERI::addAttribute(context, "NotificationTimeOutSnapShotDisabled", notificationTimeOutSnapShotDisabled_);
    SERI::addAttribute(context, "IgnoreSpeedRestrictions", ignoreSpeedRestrictions_);
    SERI::addAttribute(context, "SpeedCheckRequired", speedCheckRequired_);
    SERI::addAttribute(context, "NeedleBarClutchSpeedRestriction", needleBarClutchSpeedRestriction_);
    // X and Y are separate attributes here and in the tolerances below. A change meant for both
    // directions has to be made twice.
    SERI::addAttribute(context, "BalanceXResolution", balanceXResolution_);
    SERI::addAttribute(context, "BalanceYResolution", balanceYResolution_);
    SERI::addAttribute(context, "RestrictedRangeXTolerance", restrictedRangeXTolerance_);
    SERI::addAttribute(context, "RestrictedRangeYTolerance", restrictedRangeYTolerance_);
    SERI::addAttribute(context, "SetNeedleBarClutchInvolvedAlways", setNeedleBarClutchInvolvedAlways_);
    // Absolute and relative coordinates have separate trigger points, so the processing of one can
    // be shifted without moving the other.
    SERI::addAttribute(context, "TriggerPointForAbsoluteCoordsProcessing", triggerPointForAbsoluteCoordsProcessing_);
    SERI::addAttribute(context, "TriggerPointForRelativeCoordsProcessing", triggerPointForRelativeCoordsProcessing_);
    // One delay time stands beside two switches, for ascending and descending. Each direction can
    // be switched by itself, but the list offers no separate time for it.
    SERI::addAttribute(context, "ScalingDelayTime", scalingDelayTime_);
    SERI::addAttribute(context, "ScalingDelayAscendingActive", scalingDelayAscendingActive_);
    SERI::addAttribute(context, "ScalingDelayDescendingActive", scalingDelayDescendingActive_);
    SERI::addAttribute(context, "MappingSewThreadTensionToTqxThreadTensionIsActive",
                       mappingSewThreadTensionToTqxThreadTensionIsActive_);
    SERI::addAttribute(context, "MappingSewPresserFootPressureToTqxPresserFootPressureIsActive",
                       mappingSewPresserFootPressureToTqxPresserFootPressureIsActive_);
    SERI::addAttribute(context, "BackSteppingHistorySize", backSteppingHistorySize_);
    SERI::addAttribute(context, "NotifyDifferentMaxTraversingRangeOnly", notifyDifferentMaxTraversingRangeOnly_);
    SERI::addAttribute(context, "TestPin1", testPin1_);
    SERI::addAttribute(context, "TestPin2", testPin2_);
    SERI::addAttribute(context, "UseOldUspNotification", useOldUspNotification_);
    SERI::addAttribute(context, "UseTieUpSecuringStitchesAfterThreadCutter",
                       useTieUpSecuringStitchesAfterThreadCutter_);
    // These three switches have no resolution value named after them in this list. The GUI
    // variants that follow do: each switch is directly followed by its own resolution, so the two
    // should be changed together.
    SERI::addAttribute(context, "FitScaleXToResolution", fitScaleXToResolution_);
    SERI::addAttribute(context, "FitScaleYToResolution", fitScaleYToResolution_);
    SERI::addAttribute(context, "FitCuttingSpaceWidthToResolution", fitCuttingSpaceWidthToResolution_);
    SERI::addAttribute(context, "FitScaleXToGUIResolution", fitScaleXToGUIResolution_);
    SERI::addAttribute(context, "ScaleXGUIResolution", scaleXGUIResolution_);
    SERI::addAttribute(context, "FitScaleYToGUIResolution", fitScaleYToGUIResolution_);
    SERI::addAttribute(context, "ScaleYGUIResolution", scaleYGUIResolution_);
    SERI::addAttribute(context, "FitCuttingSpaceWidthToGUIResolution", fitCuttingSpaceWidthToGUIResolution_);
    SERI::addAttribute(context, "CuttingSpaceWidthGUIResolution", cuttingSpaceWidthGUIResolution_);
    // The switch and the value are separate attributes, so a default tension can be stored while
    // its use is turned off. The two shifter defaults after it have no switch of their own in this
    // list.
    SERI::addAttribute(context, "UseDefaultThreadTension", useDefaultThreadTension_);
    SERI::addAttribute(context, "DefaultThreadTension", defaultThreadTension_);
    SERI::addAttribute(context, "DefaultThreadTensionShifter", defaultThreadTensionShifter_);
    SERI::addAttribute(context, "DefaultThreadTensionShifterEmphasis", defaultThreadTensionShifterEmphasis_);
    // Entry 0 of this table has the long spelling, while entries 1 to 9 use the short
    // EmpTTShifterOffsetFNBStrokeMm form. A name put together from the short prefix and an index
    // would therefore miss entry 0. Unlike the three tables that follow, this one has no
    // attributes for interpolation or enabling.
    SERI::addAttribute(context, "EmpiricalTTShifterOffsetForNeedleBarStrokeMm0",
                       empiricalTTShifterOffsetForNeedleBarStrokeMm0_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm1", empTTShifterOffsetFNBStrokeMm1_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm2", empTTShifterOffsetFNBStrokeMm2_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm3", empTTShifterOffsetFNBStrokeMm3_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm4", empTTShifterOffsetFNBStrokeMm4_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm5", empTTShifterOffsetFNBStrokeMm5_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm6", empTTShifterOffsetFNBStrokeMm6_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm7", empTTShifterOffsetFNBStrokeMm7_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm8", empTTShifterOffsetFNBStrokeMm8_);
    SERI::addAttribute(context, "EmpTTShifterOffsetFNBStrokeMm9", empTTShifterOffsetFNBStrokeMm9_);
    // The interpolation and enable attributes apply by name to the step stitch table alone; the
    // practical and decorative tables each bring their own pair.
    SERI::addAttribute(context, "StepStitchTTShifterOffsetInterpolated", stepStitchTTShifterOffsetInterpolated_);
    SERI::addAttribute(context, "StepStitchTTShifterIsEnabled", stepStitchTTShifterIsEnabled_);
    // The entries are not evenly spaced. The suffixes run 0_0, 0_3, 0_5, then in half steps up to
    // 3_0 and in whole steps up to 6_0. An entry therefore cannot be found by multiplying its
    // position by a fixed step: counting from zero, position 3 is 1_0, but position 8 is 4_0.
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL0_0", stepStitchTTShifterOffsetSL0_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL0_3", stepStitchTTShifterOffsetSL0_3_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL0_5", stepStitchTTShifterOffsetSL0_5_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL1_0", stepStitchTTShifterOffsetSL1_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL1_5", stepStitchTTShifterOffsetSL1_5_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL2_0", stepStitchTTShifterOffsetSL2_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL2_5", stepStitchTTShifterOffsetSL2_5_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL3_0", stepStitchTTShifterOffsetSL3_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL4_0", stepStitchTTShifterOffsetSL4_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL5_0", stepStitchTTShifterOffsetSL5_0_);
    SERI::addAttribute(context, "StepStitchTTShifterOffsetSL6_0", stepStitchTTShifterOffsetSL6_0_);
    // Starts the second table with its own pair of control attributes. Its entries are numbered
    // without gaps from SB0 to SB9, unlike the uneven step stitch entries above.
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetInterpolated",
                       practicalStitchTTShifterOffsetInterpolated_);
    SERI::addAttribute(context, "PracticalStitchTTShifterIsEnabled", practicalStitchTTShifterIsEnabled_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB0", practicalStitchTTShifterOffsetSB0_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB1", practicalStitchTTShifterOffsetSB1_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB2", practicalStitchTTShifterOffsetSB2_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB3", practicalStitchTTShifterOffsetSB3_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB4", practicalStitchTTShifterOffsetSB4_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB5", practicalStitchTTShifterOffsetSB5_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB6", practicalStitchTTShifterOffsetSB6_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB7", practicalStitchTTShifterOffsetSB7_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB8", practicalStitchTTShifterOffsetSB8_);
    SERI::addAttribute(context, "PracticalStitchTTShifterOffsetSB9", practicalStitchTTShifterOffsetSB9_);
    // Built like the practical table, with the same ten suffixes but separate members. A
    // correction to one table does not reach the other, so a value meant for both must be entered
    // in each.
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetInterpolated",
                       decorativeStitchTTShifterOffsetInterpolated_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterIsEnabled", decorativeStitchTTShifterIsEnabled_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB0", decorativeStitchTTShifterOffsetSB0_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB1", decorativeStitchTTShifterOffsetSB1_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB2", decorativeStitchTTShifterOffsetSB2_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB3", decorativeStitchTTShifterOffsetSB3_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB4", decorativeStitchTTShifterOffsetSB4_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB5", decorativeStitchTTShifterOffsetSB5_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB6", decorativeStitchTTShifterOffsetSB6_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB7", decorativeStitchTTShifterOffsetSB7_);
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB8", decorativeStitchTTShifterOffsetSB8_);
    // Index 9 is the end of the table, as in the practical one; the list offers no value for a
    // higher index.
    SERI::addAttribute(context, "DecorativeStitchTTShifterOffsetSB9", decorativeStitchTTShifterOffsetSB9_);
}

}  // namespace SWC
