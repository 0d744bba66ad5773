#pragma once
#include <cstdint>

#include "msbi/cmsg.h"

namespace MSBI {

class CMsgPTStatus : public CMsg {
public:
    static constexpr int32_t TYPE = 33;

    CMsgPTStatus(int32_t test, bool enabled, int32_t status);

    const char* getName() const override;
    int32_t getType() const override;
    void accept(IMsgHandler* handler) override;
    BTI::ITypedWriter& streamFields(BTI::ITypedWriter& writer) const override;

    bool getEnabled() const { return enabled_; }
    int32_t getStatus() const { return status_; }
    int32_t getTest() const { return test_; }

private:
    bool enabled_ = false;
    int32_t status_ = 0;
    int32_t test_ = 0;
};

}  // namespace MSBI
