#pragma once
// A change of the module's correction offsets that keeps the hoop's place.
#include <cstdint>
#include <string>

#include "emmcmd/cmdstate.h"

namespace EMMCmd {

class IMoveModuleOffset {
public:
    virtual ~IMoveModuleOffset() = default;
    virtual ECmdState evaluateResponse(const std::string& answer) = 0;
    // The new correction offsets in module units.
    virtual ECmdState executeCmd(int32_t offsetX, int32_t offsetY) = 0;

protected:
    int32_t answerSize_ = 8;
};

}  // namespace EMMCmd
