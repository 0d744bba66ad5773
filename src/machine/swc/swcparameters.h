#pragma once
// Catalogue ids of the parameters the sewing side's thread tension reads.
#include <cstdint>

namespace SWC {

enum : int32_t {
    kThreadTension = 14,
    kMachineRangeX = 196,
    kRestrictedRangeX = 162,
    kOffsetX = 214,
    kScaleX = 215,
    kScaleY = 216,
    kPatternAngle = 334,
    kCombinationAngle = 338,
    kShowThreadTensionStrategy = 418,
    kDependingOnLmr = 558,
    kStepStitchRatio = 559,
    kDependingOnScales = 564,
    kDependingOnDirection = 565,
    kThreadTensionBackup = 616,
};

}  // namespace SWC
