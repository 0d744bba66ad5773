/*
 * Defines the package's trace object at warning level, inline so that all includers share one
 * instance.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UEPExp {

inline TCSI::CPackageTrace trace{"UEPExp", TCSI::TL_WARNING};

}  // namespace UEPExp
