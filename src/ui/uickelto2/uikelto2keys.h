#pragma once
// The run modes, sub-modes and parameter steps the product screens' machine keys lead to.
#include <cstdint>

namespace UICKelto2::Keys {

inline constexpr int32_t kSewingRunMode = 0;
inline constexpr int32_t kEmbroideryRunMode = 1;
inline constexpr int32_t kSetupRunMode = 3;
inline constexpr int32_t kStitchRegulatorRunMode = 6;

inline constexpr int32_t kDefaultSubMode = 0;
inline constexpr int32_t kIdleSubMode = 1;
inline constexpr int32_t kUserSewingSubMode = 91;
inline constexpr int32_t kUserEbyTestPatternSubMode = 131;
inline constexpr int32_t kUserEmbroiderySubMode = 132;
inline constexpr int32_t kHomeSubMode = 160;

// SEW_OFFSET_X, stepped while a key is held.
inline constexpr int32_t kSewOffsetX = 214;
inline constexpr float kOffsetStep = 0.2f;
inline constexpr uint32_t kOffsetRepeatMs = 300;

}  // namespace UICKelto2::Keys
