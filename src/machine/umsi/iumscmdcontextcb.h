#pragma once
// The command that waits for the answer to the session's last move.
#include <cstdint>

namespace UMSI {

class IUMSCmdContextCB {
public:
    virtual ~IUMSCmdContextCB() = default;
    virtual void onResult(int32_t state, int32_t reason) = 0;
};

}  // namespace UMSI
