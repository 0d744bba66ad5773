#pragma once
// The package's trace source.
#include "tcsi/cpackagetrace.h"

namespace MSSOM2 {

inline TCSI::CPackageTrace trace{"MSSOM2", TCSI::TL_WARNING};

}  // namespace MSSOM2

namespace MSSOM2 {

// The source file named by the package's fatal reports.
inline constexpr const char* kFatalSource = "mssom2\\defaultconfig\\cmanualspeedsensor";

}  // namespace MSSOM2
