#pragma once
// The query of the attached hoop's code ('F').
#include <cstdint>
#include <string>

#include "emmcmd/cmdstate.h"

namespace EMMCmd {

class IGetEbyHoopType {
public:
    virtual ~IGetEbyHoopType() = default;
    virtual ECmdState evaluateResponse(const std::string& answer) = 0;
    virtual void executeCmd() = 0;

protected:
    uint8_t lastHoopCode_ = 255;  // no answer can carry it
    int32_t state_ = eFailed;
};

}  // namespace EMMCmd
