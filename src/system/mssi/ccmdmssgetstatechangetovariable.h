#pragma once
// "CCmdMSSGetStateChangeToVariable": waits for the next speed request whose
// state differs from the last one and stores its state and serial in the
// session variables named by "State" and "Id". "TimeoutMs" 0 fails at once.
#include <cstdint>
#include <string>

#include "mssi/cmsscontextcommand.h"

namespace MSSI {

class CCmdMSSGetStateChangeToVariable : public CMSSContextCommand {
public:
    static constexpr const char* kClassName = "CCmdMSSGetStateChangeToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { finish(false); }
    void onMSSSet(int32_t state, uint32_t value, uint32_t serial) override;

private:
    std::string stateVariable_;
    std::string idVariable_;
    int32_t timeoutMs_ = 0;
    int32_t startState_ = 0;
};

}  // namespace MSSI
