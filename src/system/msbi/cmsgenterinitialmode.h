#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEnterInitialMode : public CMsg {
public:
    static constexpr int32_t TYPE = 13;

    CMsgEnterInitialMode() = default;

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
};

}  // namespace MSBI
