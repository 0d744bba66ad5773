/*
 * Drives the stitch length axis by sending lengths in whole micrometres and reports its limits
 * from the latest ASL range message. Lengths are millimetres on the caller's side. The limits
 * exist as lengths and as steps, the step versions being derived from the length versions through
 * toSteps(). Without a range message the lengths fall back to fixed defaults, while the step
 * counts are 0.
 */
#include "swc/cswcaxisdqp.h"

#include "asli/cmsgaslrange.h"
#include "swc/cswchelper.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

constexpr const char* kCSwcAxisDQPMaxInvalid =
    "CSwcAxisDQP::getMaxValue() --> value is invalid --> default value used instead";
constexpr const char* kCSwcAxisDQPMinInvalid =
    "CSwcAxisDQP::getMinValue() --> value is invalid --> default value used instead";

}  // namespace

CSwcAxisDQP::CSwcAxisDQP(const char* name) : CSwcLogicalAxis(name) {}

CSwcAxisDQP::~CSwcAxisDQP() = default;

// The sign is dropped before sending: -2.5 is sent as 2500 and remembered as 2.5. A blocked move
// sends nothing and keeps the last value.
void CSwcAxisDQP::doMove(float aValue) {
    if (myMoveBlocked) return;
    if (aValue < 0.0f) {
        trace(TCSI::TL_INFO, " value is negative !!!! \"ASL\" needs a unsigned long");
        aValue = -aValue;
    }
    int32_t micrometres = CSwcHelper::roundHalfAwayFromZero(static_cast<double>(aValue) * 1000.0);
    // A move of no length (a pattern's start point) is no length the regulator can hold: it gets
    // the shortest of its range, the length it would take for it, and has one before the first
    // stitch; without a range (no foot) nothing is sent.
    if (micrometres == 0) {
        const auto range = ASLI::CMsgASLRange::getLastMessage();
        if (!range) return;
        micrometres = static_cast<int32_t>(range->stitchLengthMin);
    }
    send(static_cast<uint32_t>(micrometres));
    // Keeps the requested length, not the substituted one: after a move of 0 this holds 0 although
    // the range's minimum was sent.
    myLastValue = aValue;
}

// Answers with the last length sent for, not a measurement.
bool CSwcAxisDQP::getActualValue(float& aValue) {
    aValue = myLastValue;
    return true;
}

long CSwcAxisDQP::toSteps(float value) const {
    const auto range = ASLI::CMsgASLRange::getLastMessage();
    if (!range) return 0;
    // A resolution of zero or less would make the division meaningless, so 0.1 stands in. A length
    // of 4.0 then gives 40 steps and -0.4 gives -4; rounding absorbs the small error of the float
    // division.
    const float resolution = range->stitchLengthResolution > 0.0f ? range->stitchLengthResolution : 0.1f;
    return CSwcHelper::roundHalfAwayFromZero(static_cast<double>(value) / resolution);
}

// The range holds unsigned-style magnitudes for one direction, so the negative limits mirror the
// positive ones: a maximum of 4000 gives -4.0 here and 4.0 below.
void CSwcAxisDQP::getMaxNegativeValue(float& aValue) {
    if (const auto range = ASLI::CMsgASLRange::getLastMessage()) {
        aValue = -static_cast<float>(range->stitchLengthMax) / 1000.0f;
    } else {
        aValue = -4.0f;
        trace(TCSI::TL_INFO, kCSwcAxisDQPMaxInvalid);
    }
}

void CSwcAxisDQP::getMaxPositiveValue(float& aValue) {
    if (const auto range = ASLI::CMsgASLRange::getLastMessage()) {
        aValue = static_cast<float>(range->stitchLengthMax) / 1000.0f;
    } else {
        aValue = 4.0f;
        trace(TCSI::TL_INFO, kCSwcAxisDQPMaxInvalid);
    }
}

// The negative limit nearest to zero, so it is greater than the maximum negative value.
void CSwcAxisDQP::getMinNegativeValue(float& aValue) {
    if (const auto range = ASLI::CMsgASLRange::getLastMessage()) {
        aValue = -static_cast<float>(range->stitchLengthMin) / 1000.0f;
    } else {
        aValue = -0.4f;
        trace(TCSI::TL_INFO, kCSwcAxisDQPMinInvalid);
    }
}

void CSwcAxisDQP::getMinPositiveValue(float& aValue) {
    if (const auto range = ASLI::CMsgASLRange::getLastMessage()) {
        aValue = static_cast<float>(range->stitchLengthMin) / 1000.0f;
    } else {
        aValue = 0.4f;
        trace(TCSI::TL_INFO, kCSwcAxisDQPMinInvalid);
    }
}

void CSwcAxisDQP::getMaxNegativeValue(long& aSteps) {
    float value = 0.0f;
    getMaxNegativeValue(value);
    aSteps = toSteps(value);
}

void CSwcAxisDQP::getMaxPositiveValue(long& aSteps) {
    float value = 0.0f;
    getMaxPositiveValue(value);
    aSteps = toSteps(value);
}

void CSwcAxisDQP::getMinNegativeValue(long& aSteps) {
    float value = 0.0f;
    getMinNegativeValue(value);
    aSteps = toSteps(value);
}

void CSwcAxisDQP::getMinPositiveValue(long& aSteps) {
    float value = 0.0f;
    getMinPositiveValue(value);
    aSteps = toSteps(value);
}

}  // namespace SWC
