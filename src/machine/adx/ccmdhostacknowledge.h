#pragma once
// The host's "Status" frame that acknowledges (or refuses) a notification.
#include <string>

#include "adx/ccmdbase.h"

namespace ADX {

class CCmdHostAcknowledge : public CCmdBase {
public:
    CCmdHostAcknowledge(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override { return true; }
    const char* getName() const override { return "Status"; }
    std::string& getResult(std::string& out) override { return out = response_; }
    bool isAsync() override { return false; }
    bool isAcknowledged() const { return acknowledged_; }

private:
    bool acknowledged_ = false;
};

}  // namespace ADX
