#pragma once
// A move of the module to a position, made only when the hoop is not there yet.
#include <cstdint>
#include <string>

#include "emmcmd/cmdstate.h"

namespace EMMCmd {

class IMoveModuleToReferencePosition {
public:
    virtual ~IMoveModuleToReferencePosition() = default;
    virtual ECmdState evaluateResponse(const std::string& answer) = 0;
    // 'D' when needed; hoop coordinates when hoopMove is set, module coordinates otherwise.
    virtual ECmdState executeCmd(int32_t x, int32_t y, bool hoopMove) = 0;
    // 'M' to a hoop position when needed.
    virtual ECmdState executeCmd(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2, int32_t parameter3) = 0;
    // 'D' to a hoop position, always.
    virtual ECmdState executeHoopPositionCmd(int32_t x, int32_t y) = 0;

protected:
    int32_t answerSize_ = 8;
};

}  // namespace EMMCmd
