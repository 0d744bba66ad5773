#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataProgress : public CMsg {
public:
    static constexpr int32_t TYPE = 5;

    CMsgEbyRecalculateStitchDataProgress(int32_t id, int32_t progress);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getProgress() const { return progress_; }
    int32_t getId() const { return id_; }

private:
    int32_t progress_ = 0;
    int32_t id_ = 0;
};

}  // namespace MSBI
