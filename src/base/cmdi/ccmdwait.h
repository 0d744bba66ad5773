#pragma once
// Waits "TimeoutMs" milliseconds (below 1 taken as 1), then succeeds.
#include <cstdint>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdWait : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdWait";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;

private:
    int32_t timeoutMs_ = 1;
};

}  // namespace CMDI
