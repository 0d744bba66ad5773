#pragma once
#include "tcsi/cpackagetrace.h"

namespace PFRKelto2 {

// Being inline, this is one object shared by every includer.
inline TCSI::CPackageTrace trace{"PFRKelto2", TCSI::TL_WARNING};

}  // namespace PFRKelto2
