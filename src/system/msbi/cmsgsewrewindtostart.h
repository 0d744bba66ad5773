#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSewRewindToStart : public CMsg {
public:
    static constexpr int32_t TYPE = 30;

    CMsgSewRewindToStart() = default;

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
};

}  // namespace MSBI
