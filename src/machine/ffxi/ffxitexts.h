#pragma once
// Failure texts of the fabric feed X commands.

namespace FFXI {

inline constexpr const char* kNotInitialized = "FFX not yet initialized. Missing CMsgFFXWorkFeedStateChanged";
inline constexpr const char* kNoContext = "No Position-Context available. Missing CCmdFFXPushPositionMm";
inline constexpr const char* kNoPosition = "No Position on Stack";

}  // namespace FFXI
