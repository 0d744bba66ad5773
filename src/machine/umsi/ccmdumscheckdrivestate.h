#pragma once
// "CCmdUMSCheckDriveState": succeeds when the drive state is "State", at once
// or when it arrives. "TimeoutMs" 0 does not wait, a negative one waits without limit.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "umsi/cmsgumsdrivestate.h"

namespace UMSI {

class CCmdUMSCheckDriveState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckDriveState";
    static void registerCreator();

    class CStateReceiver : public CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
    public:
        explicit CStateReceiver(CCmdUMSCheckDriveState* command) : command_(command) { detachFromChannel(); }
        void onMsgUMSDriveState(const CMsgUMSDriveState& message) override { command_->onState(message.getState()); }

    private:
        CCmdUMSCheckDriveState* command_;
    };

    ~CCmdUMSCheckDriveState() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void onState(int32_t state);

private:
    int32_t timeoutMs_ = 0;
    int32_t state_ = 0;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace UMSI
