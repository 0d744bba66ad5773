#pragma once
#include <cstdint>

#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataProgress
    : public TMsg<CMsgEbyRecalculateStitchDataProgress, 5, "MsgEbyRecalculateStitchDataProgress",
                  &IMsgHandler::onMsgEbyRecalculateStitchDataProgress> {
public:
    CMsgEbyRecalculateStitchDataProgress(int32_t id, int32_t progress) : progress_(progress), id_(id) {}

    int32_t getProgress() const { return progress_; }
    int32_t getId() const { return id_; }

private:
    int32_t progress_ = 0;
    int32_t id_ = 0;
};

}  // namespace MSBI
