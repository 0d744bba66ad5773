#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEnterEmbroideryMode : public CMsg {
public:
    static constexpr int32_t TYPE = 15;

    CMsgEnterEmbroideryMode() = default;

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
};

}  // namespace MSBI
