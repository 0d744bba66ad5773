#pragma once
// "CCmdUMSLockDrive": disables the drive's start on its own behalf, waits until
// the drive stands (at most "TimeoutMs", default 1) and runs "NestedCommands";
// it withdraws its disable on every way it ends. Without nested commands the
// drive stays locked until the command is cancelled.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"

namespace UMSI {

class CCmdUMSLockDrive : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdUMSLockDrive";
    static void registerCreator();

    class CReceivers : public CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
                       public CMsgUMSDriveState::CMsgUMSDriveStateReceiver {
    public:
        explicit CReceivers(CCmdUMSLockDrive* command);
        void onMsgUMSDisableStartResult(const CMsgUMSDisableStartResult& message) override;
        void onMsgUMSDriveState(const CMsgUMSDriveState& message) override;

    private:
        CCmdUMSLockDrive* command_;
    };

    ~CCmdUMSLockDrive() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void attachChildren() override;
    void onCancel() override;
    void onTimeout() override;
    OMThread* getThread() const override;
    void onFailed() override { complete(false); }
    void onSuccessful() override { complete(true); }

private:
    friend class CReceivers;
    void onResult(const CMsgUMSDisableStartResult& message);
    void onDriveState(int32_t state);
    void startNested();
    void release();
    void complete(bool successful);

    int32_t timeoutMs_ = 1;
    SERI::IComplexType* nested_ = nullptr;
    int32_t id_ = 0;
    bool nestedStarted_ = false;
    std::unique_ptr<CMsgUMSDisableStart::CMsgUMSDisableStartSender> sender_;
    std::unique_ptr<CReceivers> receivers_;
};

}  // namespace UMSI
