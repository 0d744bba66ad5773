#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgUIMessageBoxResult : public CMsg {
public:
    static constexpr int32_t TYPE = 37;

    CMsgUIMessageBoxResult(int32_t boxId, int32_t result);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getResult() const { return result_; }
    int32_t getBoxId() const { return boxId_; }

private:
    int32_t result_ = 0;
    int32_t boxId_ = 0;
};

}  // namespace MSBI
