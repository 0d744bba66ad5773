#pragma once
// "CCmdNBCState": succeeds when the announced clutch state is "Clutched"
// (clutched when nothing was announced yet); otherwise waits for it at most
// "TimeoutMs" (0: fails at once; negative: without limit).
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "nbci/cmsgnbcstatechanged.h"

namespace NBCI {

class CCmdNBCState : public CMDI::ICmd {
public:
    // Made on the script's thread at the first wait; attached only while waiting.
    class CStateReceiver : public CMsgNBCStateChanged::CMsgNBCStateChangedReceiver {
    public:
        explicit CStateReceiver(CCmdNBCState* command);  // fatal for null
        void onMsgNBCStateChanged(const CMsgNBCStateChanged& message) override;

    private:
        CCmdNBCState* command_;
    };

    static constexpr const char* kClassName = "CCmdNBCState";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override { detach(); }
    void onTimeout() override;

    void onStateChanged(bool clutched);

private:
    void detach();

    bool clutched_ = false;
    int32_t timeoutMs_ = 1;
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace NBCI
