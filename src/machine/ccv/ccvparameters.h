#pragma once
// The parameters the condition checks read and publish, and the current
// effective value of a parameter.
#include <cstdint>
#include <string>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace CCV {

enum EParamId : int32_t {
    kPresserFootIsUp = PARI::TQX_PRESSER_FOOT_IS_UP,
    kFeedDogIsUp = PARI::TQX_FEED_DOG_IS_UP,
    kSewFeedDogMonitorIsOn = PARI::SEW_FEED_DOG_MONITOR_IS_ON,
    kSewPresserFootPositionMonitorIsOn = PARI::SEW_PRESSER_FOOT_POSITION_MONITOR_IS_ON,
    kPresserFootRecommendation = PARI::TQX_PRESSER_FOOT_RECOMMENDATION,
    kPresserFootAlternatives = PARI::TQX_PRESSER_FOOT_ALTERNATIVES,
    kNeedleRecommendation = PARI::TQX_NEEDLE_RECOMMENDATION,
    kNeedleAlternatives = PARI::TQX_NEEDLE_ALTERNATIVES,
    kStitchPlateRecommendation = PARI::TQX_STITCH_PLATE_RECOMMENDATION,
    kStitchPlateAlternatives = PARI::TQX_STITCH_PLATE_ALTERNATIVES,
    kDqpPresserFootInstalled = PARI::DQP_PRESSER_FOOT_INSTALLED,
    kUpperFeedIsActivated = PARI::TQX_UPPER_FEED_IS_ACTIVATED,
    kNeedleWidthRange = PARI::TQX_NEEDLE_WIDTH_RANGE,
    kStitchPlateWidthRange = PARI::TQX_STITCH_PLATE_WIDTH_RANGE,
    kPresserFootName = PARI::TQX_PRESSER_FOOT_NAME,
    kPresserFootWidthRange = PARI::TQX_PRESSER_FOOT_WIDTH_RANGE,
    kAllowedNeedlePenetrationRange = PARI::TQX_ALLOWED_NEEDLE_PENETRATION_RANGE,
    kAllowedNeedleBarRange = PARI::TQX_ALLOWED_NEEDLE_BAR_RANGE,
    kThreadlessStitching = PARI::TQX_THREADLESS_STITCHING,
    kEbyUseCuttingTool = PARI::EBY_USE_CUTTING_TOOL,
    kPresserFootWidthBarrier = PARI::TQX_PRESSER_FOOT_WIDTH_BARRIER,
    kNeedleBarBarrier = PARI::TQX_NEEDLE_BAR_BARRIER,
    kStitchPlateName = PARI::TQX_STITCH_PLATE_NAME,
    kNeedleName = PARI::TQX_NEEDLE_NAME,
    kEbyLayerMode = PARI::EBY_LAYER_MODE,
};

// The last published parameter of an id and its effective value (temporary
// layer, effective); holds the parameter while it lives.
class CCurrentValue {
public:
    explicit CCurrentValue(int32_t id);
    // Made from a parameter at hand (a change message's own).
    explicit CCurrentValue(const MMU::CRcPtrConst<PARI::CParameter>& parameter);

    // Null when the parameter has no value.
    const PARI::CVariant* get() const { return value_; }
    bool hasValue() const { return value_ != nullptr; }
    // The text, or null without a value or for a value of another type.
    const std::string* text() const;

private:
    MMU::CRcPtrConst<PARI::CParameter> parameter_;
    const PARI::CVariant* value_ = nullptr;
};

}  // namespace CCV
