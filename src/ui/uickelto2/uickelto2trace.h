#pragma once
#include "tcsi/cpackagetrace.h"

namespace UICKelto2 {

inline TCSI::CPackageTrace trace{"UICM2", TCSI::TL_WARNING};

}  // namespace UICKelto2
