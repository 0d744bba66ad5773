/*
 * Gathers the failure texts in one place, so that the commands that report them share one wording.
 */
#pragma once
// Failure texts of the fabric feed Y commands.

namespace FFYI {

inline constexpr const char* kPushUnknown = "CCmdFFYPushPosition: current position is unknown";
inline constexpr const char* kPushNoPosition = "CCmdFFYPushPosition: no valid current position";
inline constexpr const char* kReverseUnknown = "CCmdFFYIsReverseFeed: current position is unknown";
inline constexpr const char* kReverseNoPosition = "CCmdFFYIsReverseFeed: no valid current position";
// This text names the command that has to run first: a position must have been pushed before it
// can be used.
inline constexpr const char* kNoContext = "No Position-Context available. Missing CCmdFFYPushPositionMm";
inline constexpr const char* kNoPosition = "FFYPopPosition: No Position on Stack";
inline constexpr const char* kUnknown = "current position is unknown";
inline constexpr const char* kNoMm = " no valid current position";

}  // namespace FFYI
