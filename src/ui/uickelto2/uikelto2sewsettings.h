#pragma once
// The product's looks of the sewing UI, written by the sewing and stitch-regulator screens when
// they initialise: they differ only in the width of the combination picture.
#include <cstdint>

namespace UICKelto2 {

inline constexpr int32_t kSewingCombinationWidth = 270;
inline constexpr int32_t kStitchRegulatorCombinationWidth = 550;

void writeSewDisplaySettings(int32_t combinationWidth);

}  // namespace UICKelto2
