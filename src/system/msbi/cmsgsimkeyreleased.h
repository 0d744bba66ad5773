#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgSimKeyReleased : public CMsg {
public:
    static constexpr int32_t TYPE = 10;

    explicit CMsgSimKeyReleased(uint16_t key);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    uint16_t getKey() const { return key_; }

private:
    uint16_t key_ = 0;
};

}  // namespace MSBI
