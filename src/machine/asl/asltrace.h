#pragma once
#include "tcsi/cpackagetrace.h"

namespace ASL {

inline TCSI::CPackageTrace trace{"ASL", TCSI::TL_WARNING};

// A statechart action that writes text at level Info (the procedures' state traces).
inline auto traced(const char* text) {
    return [text](auto&) { trace(TCSI::TL_INFO, text); };
}

}  // namespace ASL
