#pragma once
// The parameters the condition checks read and publish, and the current
// effective value of a parameter.
#include <cstdint>
#include <string>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace CCV {

enum EParamId : int32_t {
    kPresserFootIsUp = 54,
    kFeedDogIsUp = 55,
    kSewFeedDogMonitorIsOn = 91,
    kSewPresserFootPositionMonitorIsOn = 92,
    kPresserFootRecommendation = 217,
    kPresserFootAlternatives = 218,
    kNeedleRecommendation = 220,
    kNeedleAlternatives = 221,
    kStitchPlateRecommendation = 223,
    kStitchPlateAlternatives = 224,
    kDqpPresserFootInstalled = 248,
    kUpperFeedIsActivated = 325,
    kNeedleWidthRange = 330,
    kStitchPlateWidthRange = 349,
    kPresserFootName = 350,
    kPresserFootWidthRange = 359,
    kAllowedNeedlePenetrationRange = 360,
    kAllowedNeedleBarRange = 373,
    kThreadlessStitching = 440,
    kEbyUseCuttingTool = 495,
    kPresserFootWidthBarrier = 514,
    kNeedleBarBarrier = 515,
    kStitchPlateName = 525,
    kNeedleName = 534,
    kEbyLayerMode = 567,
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
