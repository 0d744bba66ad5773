#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgAppModeStarted : public TMsg<CMsgAppModeStarted, 35, "MsgAppModeStarted", &IMsgHandler::onMsgAppModeStarted> {
public:
    CMsgAppModeStarted(int32_t runMode, int32_t subMode) : runMode_(runMode), subMode_(subMode) {}

    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MSBI
