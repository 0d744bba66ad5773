#pragma once
// Failure texts of the needle commands.

namespace NPXI {

inline constexpr const char* kNotInitialized = "NPX not yet initialized. Missing CMsgNPXStateChanged";
inline constexpr const char* kNoContext = "No Position-Context available. Missing CCmdNPXPushPositionMm";
inline constexpr const char* kNoPosition = "No Position on Stack";

}  // namespace NPXI
