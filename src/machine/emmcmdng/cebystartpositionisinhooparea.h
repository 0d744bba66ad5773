#pragma once
// Whether a design's start position lies in the attached hoop (the interface's answers).
#include "emmcmd/iebystartpositionisinhooparea.h"

namespace EMMCmdNG {

class CEbyStartPositionIsInHoopArea : public EMMCmd::IEbyStartPositionIsInHoopArea {};

}  // namespace EMMCmdNG
