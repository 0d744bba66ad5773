#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgAppModeStarted : public CMsg {
public:
    static constexpr int32_t TYPE = 35;

    CMsgAppModeStarted(int32_t runMode, int32_t subMode);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MSBI
