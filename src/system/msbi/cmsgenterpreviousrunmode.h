#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEnterPreviousRunMode : public CMsg {
public:
    static constexpr int32_t TYPE = 20;

    CMsgEnterPreviousRunMode() = default;

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
};

}  // namespace MSBI
