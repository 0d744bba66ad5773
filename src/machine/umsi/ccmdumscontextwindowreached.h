#pragma once
// "CCmdUMSContextWindowReached": waits until a window registered with the
// session's window context reports "InWindow" (within "TimeoutMs" when positive).
#include <cstdint>

#include "cmdi/icmd.h"
#include "umsi/iumscmdwindowcontextcb.h"

namespace UMSI {

class CUMSCmdWindowContext;

class CCmdUMSContextWindowReached : public CMDI::ICmd, public IUMSCmdWindowContextCB {
public:
    static constexpr const char* kClassName = "CCmdUMSContextWindowReached";
    static void registerCreator();

    // The context forgets the command (it may outlive it).
    ~CCmdUMSContextWindowReached() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void onWindowState(bool inWindow) override;

private:
    void forget();

    bool inWindow_ = false;
    int32_t timeoutMs_ = 0;
    CUMSCmdWindowContext* context_ = nullptr;
};

}  // namespace UMSI
