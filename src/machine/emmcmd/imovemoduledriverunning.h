#pragma once
// A move of the module to a hoop position made while the main drive runs.
#include <cstdint>
#include <string>

#include "emmcmd/cmdstate.h"

namespace EMMCmd {

class IMoveModuleDriveRunning {
public:
    virtual ~IMoveModuleDriveRunning() = default;
    virtual ECmdState evaluateResponse(const std::string& answer) = 0;
    // The extended move 'M'.
    virtual ECmdState executeCmd(int32_t x, int32_t y, int32_t parameter1, int32_t parameter2, int32_t parameter3) = 0;
    // The move 'D'.
    virtual ECmdState executeCmd(int32_t x, int32_t y) = 0;

protected:
    int32_t answerSize_ = 8;  // of the position answer: 8 after 'D', 9 after 'M'
};

}  // namespace EMMCmd
