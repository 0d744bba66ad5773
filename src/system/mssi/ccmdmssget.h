#pragma once
// "CCmdMSSGet": succeeds when the last speed request has "State" and "Value"
// (below 0: any value), at once or when such a request arrives. "TimeoutMs" 0
// does not wait, a negative one waits without limit.
#include <cstdint>

#include "mssi/cmsscontextcommand.h"

namespace MSSI {

class CCmdMSSGet : public CMSSContextCommand {
public:
    static constexpr const char* kClassName = "CCmdMSSGet";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { finish(false); }
    void onMSSSet(int32_t state, uint32_t value, uint32_t serial) override;

private:
    bool matches(int32_t state, uint32_t value) const {
        return state == state_ && (value_ < 0 || value == static_cast<uint32_t>(value_));
    }

    int32_t state_ = 0;
    int32_t value_ = 0;
    int32_t timeoutMs_ = 0;
};

}  // namespace MSSI
