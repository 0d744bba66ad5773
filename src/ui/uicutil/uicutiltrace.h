/*
 * Defines one trace object at TL_WARNING that the includers share.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICUtil {

inline TCSI::CPackageTrace trace{"UICUtil", TCSI::TL_WARNING};

}  // namespace UICUtil
