#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgUIMessageBoxResult
    : public TMsg<CMsgUIMessageBoxResult, 37, "MsgUIMessageBoxResult", &IMsgHandler::onMsgUIMessageBoxResult> {
public:
    CMsgUIMessageBoxResult(int32_t boxId, int32_t result) : result_(result), boxId_(boxId) {}

    int32_t getResult() const { return result_; }
    int32_t getBoxId() const { return boxId_; }

private:
    int32_t result_ = 0;
    int32_t boxId_ = 0;
};

}  // namespace MSBI
