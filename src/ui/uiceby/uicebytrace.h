/*
 * Provides one trace object, shared by all including sources because it is inline.
 */
#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICEby {

inline TCSI::CPackageTrace trace{"UICEby", TCSI::TL_WARNING};

}  // namespace UICEby
