#pragma once
// "CCmdMSSWait": succeeds when the speed requests stay inside ("InRange" true:
// "State", or "Value" when it is 0 or more) or outside ("InRange" false: not
// "State" with "Value", below 0 any) the condition for "TimeoutMs"; a request
// that breaks it fails the command. "TimeoutMs" 0 checks the last request only.
#include <cstdint>

#include "mssi/cmsscontextcommand.h"

namespace MSSI {

class CCmdMSSWait : public CMSSContextCommand {
public:
    static constexpr const char* kClassName = "CCmdMSSWait";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { finish(true); }
    void onMSSSet(int32_t state, uint32_t value, uint32_t serial) override;

private:
    bool breaks(int32_t state, uint32_t value) const;

    int32_t state_ = 0;
    int32_t value_ = 0;
    bool inRange_ = true;
    int32_t timeoutMs_ = 0;
};

}  // namespace MSSI
