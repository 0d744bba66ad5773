#pragma once
// What the thread-tension strategies and handlers use of the sewing side: the
// pattern's control inputs at the current position, the thread-tension axis,
// the axes' reach, the sewing configuration and the sewing controller's
// requests. The coordinate distributor provides it; tests provide a double.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"

namespace PARI {
class CParameter;
}

namespace SWC {

class ISwcThreadTensionContext {
public:
    enum : int32_t { kDefaultLayer = 0, kTempLayer = 2 };

    virtual ~ISwcThreadTensionContext() = default;

    // The pattern's control input of the id at the current position; empty when none.
    virtual MMU::CRcPtrConst<PARI::CParameter> getControlInput(int32_t id) = 0;
    // Writes the parameter into the control link at the current position
    // (reprocess and notify; force as given) in the layer.
    virtual void setControlLinkValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter, int32_t layer,
                                     bool force) = 0;
    // The global parameter of the id as last published; by default the parameter channel's.
    virtual MMU::CRcPtrConst<PARI::CParameter> getPublished(int32_t id);

    // The thread-tension axis.
    virtual void setAxisTension(float tension) = 0;
    virtual void setAxisOffset(float offset) = 0;
    virtual void setAxisEmphasis(float emphasis) = 0;
    virtual void resetAxis() = 0;
    virtual void moveAxis() = 0;
    virtual float getAxisEmphasis() = 0;
    virtual float getAxisShiftOffset() = 0;

    // Needle stroke width (mm; 5.5 without a needle axis) and feed reach (mm; 5.0 without a feed-y axis).
    virtual double getNeedleStrokeWidth() { return 5.5; }
    virtual double getFeedReach() { return 5.0; }
    virtual bool isPatternRotated(int32_t) { return false; }

    // The sewing configuration's values by name (0, false or empty when not configured).
    virtual double getConfigValue(const std::string& name) = 0;
    virtual bool getConfigSwitch(const std::string& name) = 0;
    virtual std::string getConfigText(const std::string& name) = 0;

    // The sewing controller's requests that come back to the thread tension
    // through the distributor: a parameter for the directional strategy, and
    // a run of the pipeline.
    virtual void forwardParameterChange(const MMU::CRcPtrConst<PARI::CParameter>& parameter) = 0;
    virtual void updateThreadTensionStrategy(const MMU::CRcPtrConst<PARI::CParameter>& parameter) = 0;
};

// A parameter "has a value": it exists and its TEMP layer, looked up effectively, holds one.
bool hasValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
// Its value as a double; 0 without one.
double valueOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
// The value of its DEFAULT layer; 0 without one.
double defaultOf(const MMU::CRcPtrConst<PARI::CParameter>& parameter);
// x rounded to a multiple of step, halves away from zero.
double roundTo(double x, double step);

}  // namespace SWC
