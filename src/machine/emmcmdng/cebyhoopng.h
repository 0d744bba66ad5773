#pragma once
// The machine-side hoop of this machine generation: sets the hoop type of a
// module hoop code with its reference hoop, announces the hoop condition items
// and answers the start-point offsets from the module position.
#include <cstdint>

#include "emmcmd/cebyhoop.h"

namespace EMMCmdNG {

class CEbyHoopNG : public EMMCmd::CEbyHoop {
public:
    int32_t getStartPointOffsetX() override;
    int32_t getStartPointOffsetY() override;
    // 1 without attached hoop.
    int32_t getHoopType() override;
    void setHoopType(int32_t hoopCode) override;
    void updateHoopConditionItems() override;
};

}  // namespace EMMCmdNG
