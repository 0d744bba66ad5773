#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataAbort
    : public TMsg<CMsgEbyRecalculateStitchDataAbort, 6, "MsgEbyRecalculateStitchDataAbort",
                  &IMsgHandler::onMsgEbyRecalculateStitchDataAbort> {
public:
    explicit CMsgEbyRecalculateStitchDataAbort(int32_t id) : id_(id) {}

    int32_t getId() const { return id_; }

private:
    int32_t id_ = 0;
};

}  // namespace MSBI
