#pragma once
// "CCmdMACDelayModeChange": runs the nested command and holds back every mode
// change announced meanwhile until it ends: without limit ("TimeoutMs" below
// 0), at most "TimeoutMs" (then the change fails), or not at all (0: the change
// fails at once). "RefuseOnFail" fails a held change when the nested command fails.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "maci/modereceivers.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {

class CCmdMACDelayModeChange : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdMACDelayModeChange";
    static void registerCreator();
    using CModeReceiver = TPrepareReceiver<CCmdMACDelayModeChange>;

    CCmdMACDelayModeChange() = default;
    ~CCmdMACDelayModeChange() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;
    void onTimeout() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

    void onPrepareModeChange(int32_t runMode, int32_t subMode, const SYMI::CConfirmationTokenPtr& token);

private:
    int32_t timeoutMs_ = 0;
    bool refuseOnFail_ = false;
    SERI::IComplexType* nested_ = nullptr;
    SYMI::CConfirmationTokenPtr token_;
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
