#pragma once
// Functions over the pattern processor that every part of the sewing
// controller uses (position, counts, ranges, rewind), parameter rounding and
// conversion, and small utilities for comma-separated lists. The processor is
// set once by the sewing controller.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"

namespace PARI {
class CParameter;
}
namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class CSwcHelper {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    static void setUsp(USPI::IUniversalSewingProcessor* processor);
    static USPI::IUniversalSewingProcessor* getUsp();

    // Positions are (pattern, segment, action), -1 for none.
    static void getCurrentIndexes(int32_t& pattern, int32_t& segment, int32_t& action);
    static int32_t getCurrentPatternIndex();
    static int32_t getCurrentSegmentIndex();
    static int32_t getCurrentActionIndex();
    static void getCurrentPatternAndSegmentIndex(int32_t& pattern, int32_t& segment);
    static void traceCurrentPosition(std::string& text);
    static ParameterPtr getElementProperty(ParameterPtr& result, int32_t id, int32_t pattern, int32_t segment,
                                           int32_t action);
    // False without processor.
    static bool hasLengthMeasuringMode();
    static bool isCurrentActionValid();
    static bool getCommandIterator();
    // The limits of the control input at the current position; false (outputs
    // untouched) without processor or value.
    static bool getControlInputRange(double& lower, double& upper, int32_t id);
    static bool getMachineRangeX(double& lower, double& upper);
    static void rewind(int32_t pattern, int32_t segment, int32_t action, bool flag);

    // The dedicated pressure when the user set it, else the pattern's, else
    // 0.5; a value found is stored into parameter.
    static double getPresserFootPressure(ParameterPtr& parameter);
    static bool isScalingRestrictionIgnored();
    static bool isNamedNonFamilyPresserFoot();
    static bool isLMSPresserFootRecommended();
    // Replaces the parameter by the smallest lower limit, largest value and
    // largest upper limit of its control input over the combination's patterns.
    static void computeCombinationRange(ParameterPtr& parameter);

    // A copy of relative holding absolute + relative, clamped into the copy's
    // limits; fatal when the ids differ.
    static ParameterPtr relative2Abslolut(const ParameterPtr& relative, const ParameterPtr& absolute,
                                          bool onlyWhenTemporary);
    // Rounds limits and set layers to multiples of the resolution (1 / steps).
    // A resolution or step count that is not positive leaves the parameter as
    // it is, with a warning naming it.
    static void fitToSteps(ParameterPtr& parameter, double stepsPerUnit);
    static void fitToResolution(ParameterPtr& parameter, double resolution);
    // Maps value from the source range into the target range; nothing when a
    // bound is missing; bounds that are not numbers count as 0 and 1.
    static void mapToRange(const ParameterPtr& sourceMin, const ParameterPtr& sourceMax, const ParameterPtr& targetMin,
                           const ParameterPtr& targetMax, float& value);
    static int32_t roundHalfAwayFromZero(double value);
    static double getDistance(double dx, double dy);
    static double getPi();

    // Axis ranges towards the processor: a parameter of the id with value 0 and
    // the limits (times the member's scale) goes to the control link's range;
    // a refusal is a warning.
    static void publishMachineRangeFeedX(double minValue, double maxValue);
    static void publishMachineRangeX(double minValue, double maxValue);
    static void publishMachineRangeY(double minValue, double maxValue);
    static void publishMaxStepX(double minValue, double maxValue);
    static void publishMaxStepY(double minValue, double maxValue);
    static void publishMinStepX(double minValue, double maxValue);
    static void publishMinStepY(double minValue, double maxValue);
    // The size of one step as value and limits of the id; equal step counts
    // are forced to -1 and 1 with a warning.
    static void publishAxisResolution(double minValue, double maxValue, int32_t minSteps, int32_t maxSteps, int32_t id);
    // The eight values of an axis: max negative, min negative, min positive and
    // max positive, as reals and then as steps.
    struct AxisRanges {
        double values[4] = {0.0, 0.0, 0.0, 0.0};
        int32_t steps[4] = {0, 0, 0, 0};
    };
    // Publishes the needle position x, feed x and feed y ranges.
    static void publishAxisRanges(const AxisRanges& needlePositionX, const AxisRanges& feedX, const AxisRanges& feedY);

    // Comma-separated lists; tokens are not trimmed.
    static bool containsText(const std::string& part, const std::string& text);
    static std::string::size_type nextToken(std::string::size_type position, char separator, const std::string& text,
                                            std::string& token);
    static void keepTokensContaining(const std::string& part, const std::string& list, std::string& result);
    static void keepTokensContainedIn(const std::string& list, const std::string& text, std::string& result);
    // False, with the last token as result, when every token contains part.
    static bool keepTokensNotContaining(const std::string& part, const std::string& list, std::string& result);
    static void selectFromParameter(std::string& result, const ParameterPtr& parameter, const std::string& text);
    static void chooseText(std::string& result, const std::string& fallback, const std::string& override,
                           bool useOverride);
    static void selectAndChoose(std::string& result, const ParameterPtr& parameter, const std::string& text,
                                const std::string& fallback, const std::string& override, bool useOverride);
};

}  // namespace SWC
