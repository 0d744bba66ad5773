#pragma once
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"
#include "msbi/tmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataResult
    : public TMsg<CMsgEbyRecalculateStitchDataResult, 4, "MsgEbyRecalculateStitchDataResult",
                  &IMsgHandler::onMsgEbyRecalculateStitchDataResult> {
public:
    CMsgEbyRecalculateStitchDataResult(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData)
        : id_(id), stitchData_(stitchData) {}

    int32_t getId() const { return id_; }
    const MMU::CRcPtr<CEbyStitchData>& getStitchData() const { return stitchData_; }

private:
    int32_t id_;
    MMU::CRcPtr<CEbyStitchData> stitchData_;
};

}  // namespace MSBI
