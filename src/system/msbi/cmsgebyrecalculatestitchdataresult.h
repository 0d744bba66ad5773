#pragma once
#include <cstdint>

#include "mmu/crcptr.h"
#include "msbi/cebystitchdata.h"
#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEbyRecalculateStitchDataResult : public CMsg {
public:
    static constexpr int32_t TYPE = 4;

    CMsgEbyRecalculateStitchDataResult(int32_t id, const MMU::CRcPtr<CEbyStitchData>& stitchData);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;

    int32_t getId() const { return id_; }
    const MMU::CRcPtr<CEbyStitchData>& getStitchData() const { return stitchData_; }

private:
    int32_t id_;
    MMU::CRcPtr<CEbyStitchData> stitchData_;
};

}  // namespace MSBI
