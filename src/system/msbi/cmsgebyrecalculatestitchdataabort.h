#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataAbort : public CMsg {
public:
    static constexpr int32_t TYPE = 6;

    explicit CMsgEbyRecalculateStitchDataAbort(int32_t id);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getId() const { return id_; }

private:
    int32_t id_ = 0;
};

}  // namespace MSBI
