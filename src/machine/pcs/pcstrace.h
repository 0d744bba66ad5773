/*
 * Defines the one trace package, at warning level, shared by all includers.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace PCS {

inline TCSI::CPackageTrace trace{"PCS", TCSI::TL_WARNING};

}  // namespace PCS
