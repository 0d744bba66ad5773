#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgEnterStitchRegulatorMode : public CMsg {
public:
    static constexpr int32_t TYPE = 21;

    CMsgEnterStitchRegulatorMode();
    explicit CMsgEnterStitchRegulatorMode(int32_t subMode);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    int32_t getSubMode() const { return subMode_; }

private:
    int32_t subMode_ = 0;
};

}  // namespace MSBI
