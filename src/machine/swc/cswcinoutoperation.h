#pragma once
// The common base of the operations that couple machine parameters with the
// pattern processor: holds the sewing controller and the utilities several
// operations share.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace USPI {
class IUniversalSewingProcessor;
}

namespace SWC {

class ISewingController;

class CSwcInOutOperation {
public:
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    explicit CSwcInOutOperation(ISewingController* controller);
    virtual ~CSwcInOutOperation();
    CSwcInOutOperation(const CSwcInOutOperation&) = delete;
    CSwcInOutOperation& operator=(const CSwcInOutOperation&) = delete;

    // One Info line for a valued SEW_LENGTH_CONTROL_MODE; nothing for others.
    static void traceNotification(const ParameterPtr& parameter, const char* kind);

    // Rounds value's value to a multiple of step and clamps it into
    // reference's range; value becomes a parameter of reference's id.
    void roundToResolution(ParameterPtr& value, const ParameterPtr& reference, double step);
    // Fits cutting-space width and pattern scales to the axes' resolution.
    void fitToResolution(ParameterPtr& parameter);
    // Computes and publishes TQX_PRESSER_FOOT_RECOMMENDATION.
    void updatePresserFootRecommendation();
    void updateCurrentStitch(int32_t parameterId, bool immediately);
    // Whole combination for a negative index, else from that pattern on.
    void refreshStitchSnapShot(int32_t patternIndex);
    void refreshStitchView(int32_t patternIndex, int32_t parameterId, bool unused, bool immediately);

protected:
    ISewingController& controller() const { return *itsController; }
    // The pattern processor, null when there is none.
    static USPI::IUniversalSewingProcessor* usp();
    // The processor's control input / state output of the id at the current position.
    static ParameterPtr controlInput(int32_t id);
    static ParameterPtr stateOutput(int32_t id);
    // Writes into the control link at the current position; false when refused
    // or without processor.
    static bool writeControlLink(const ParameterPtr& parameter, bool notify, bool update, bool force);
    // The processor's current position, -1 each without processor.
    static void currentIndexes(int32_t& pattern, int32_t& segment, int32_t& action);
    static int32_t currentPatternIndex();
    // Patterns of the combination, segments of the current pattern, actions of
    // the current segment; 0 each without processor.
    static void combinationCounts(int32_t& patterns, int32_t& segments, int32_t& actions);
    // Hands the parameter to the controller, which announces it as changed.
    void publish(const ParameterPtr& parameter);
    // The text of a valued string parameter, else empty.
    static std::string textOf(const ParameterPtr& parameter);
    // The text last published for the id, or the fallback without one.
    static std::string publishedText(uint16_t id, const char* fallback);
    // True when the parameter's effective TEMP value is set.
    static bool hasValue(const ParameterPtr& parameter);

private:
    ISewingController* itsController;
};

}  // namespace SWC
