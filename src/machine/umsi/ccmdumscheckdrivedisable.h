#pragma once
// "CCmdUMSCheckDriveDisable": succeeds when the start disable is "Set", at once
// or when it arrives. "TimeoutMs" 0 does not wait, a negative one waits without limit.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "umsi/cmsgumsdisablestart.h"

namespace UMSI {

class CCmdUMSCheckDriveDisable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSCheckDriveDisable";
    static void registerCreator();

    class CDisableReceiver : public CMsgUMSDisableStart::CMsgUMSDisableStartReceiver {
    public:
        explicit CDisableReceiver(CCmdUMSCheckDriveDisable* command) : command_(command) { detachFromChannel(); }
        void onMsgUMSDisableStart(const CMsgUMSDisableStart& message) override { command_->onSet(message.getSet()); }

    private:
        CCmdUMSCheckDriveDisable* command_;
    };

    ~CCmdUMSCheckDriveDisable() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void onSet(bool set);

private:
    int32_t timeoutMs_ = 0;
    bool set_ = false;
    std::unique_ptr<CDisableReceiver> receiver_;
};

}  // namespace UMSI
