#pragma once
// "CCmdUMSCheckResult": succeeds when the State of the session's last move is
// "Result", at once or when the next answer brings it; any other answer fails.
#include <cstdint>

#include "cmdi/icmd.h"
#include "umsi/iumscmdcontextcb.h"

namespace UMSI {

class CUMSCmdContext;

class CCmdUMSCheckResult : public CMDI::ICmd, public IUMSCmdContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckResult";
    static void registerCreator();

    ~CCmdUMSCheckResult() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void onResult(int32_t state, int32_t reason) override;

private:
    void leaveContext();

    int32_t result_ = 0;
    int32_t timeoutMs_ = 0;
    CUMSCmdContext* context_ = nullptr;
};

}  // namespace UMSI
