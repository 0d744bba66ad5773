#pragma once
// Base of the commands that wait until a condition on variables holds:
// checked at execution and at each change of one of its own variables while
// running; "TimeoutMs" 0 fails at once, above 0 limits the wait, below 0
// waits without limit. A time-out fails without a text.
#include <cstdint>
#include <string>

#include "cmdi/cvariableobservercmd.h"

namespace CMDI {

class CVariableConditionCmd : public CVariableObserverCmd {
public:
    void execute() override;
    void onTimeout() override;
    void onVariableChanged(const std::string& name, double value) override;

protected:
    virtual bool holds(CCmdSession::CVariableContext& variables) = 0;
    virtual bool concerns(const std::string& name) const = 0;
    virtual const char* missingStoreText() const = 0;

    int32_t timeoutMs_ = 0;
};

}  // namespace CMDI
