#pragma once
// The last published values of parameters as the sewing pictures read them: each answers
// false, leaving the output alone, when the parameter has no current value of that kind.
#include <cstdint>
#include <string>
#include <vector>

#include "pari/paramids.h"

namespace UICSew {

// Ids of the parameters the stitch pictures read and request.
namespace SnapshotParameter {
inline constexpr int32_t kTqxThumbnail = 44;
inline constexpr int32_t kSewManualIsActive = 61;
inline constexpr int32_t kSewPatternCuttingSpaceLength = 167;
inline constexpr int32_t kSewPatternOverallLength = 327;
inline constexpr int32_t kSewPatternOverallWidth = 553;
inline constexpr int32_t kSewShowLengthType = 555;
inline constexpr int32_t kSewElementPatternIndex = 69;
inline constexpr int32_t kSewElementSegmentIndex = 70;
inline constexpr int32_t kSewModeIsCombination = 81;
inline constexpr int32_t kSewLengthControlMode = 82;
inline constexpr int32_t kSewMachineRangeX = 196;
inline constexpr int32_t kSewPermanentReverseY = 226;
inline constexpr int32_t kSewSegmentCurrentRepetition = 250;
inline constexpr int32_t kPresserFootWidthRange = PARI::TQX_PRESSER_FOOT_WIDTH_RANGE;
inline constexpr int32_t kAllowedNeedlePenetrationRange = 360;
inline constexpr int32_t kAllowedNeedleBarRange = 373;
inline constexpr int32_t kSewChangePatternOffsetX = 382;
inline constexpr int32_t kSewChangePatternOffsetY = 383;
inline constexpr int32_t kSewMultiPatternMove = 385;
inline constexpr int32_t kSewTaperingIsActive = 301;
inline constexpr int32_t kSewElementPointerIndex = 575;
}  // namespace SnapshotParameter

// The parameter exists and its effective TEMP value is not null.
bool hasCurrentValue(int32_t id);
bool currentLong(int32_t id, int32_t& value);
bool currentDouble(int32_t id, double& value);
// A number or a bool.
bool currentBool(int32_t id, bool& value);
bool currentString(int32_t id, std::string& value);
bool currentLongVector(int32_t id, std::vector<int32_t>& values);
bool currentDoubleVector(int32_t id, std::vector<double>& values);
// The range of the current parameter, when it has both a minimum and a maximum.
bool currentMinMax(int32_t id, double& minimum, double& maximum);

}  // namespace UICSew
