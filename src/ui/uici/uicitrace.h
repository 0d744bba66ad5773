/*
 * Defines a single UICI trace object for the program, inline so that including files share it.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICI {

inline TCSI::CPackageTrace trace{"UICI", TCSI::TL_WARNING};

}  // namespace UICI
