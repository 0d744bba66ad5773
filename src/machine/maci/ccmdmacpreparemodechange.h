#pragma once
// "CCmdMACPrepareModeChange": waits for the announcement of a mode change into
// the set ("NotSystemMode": out of it) and runs the nested command before the
// change goes on; its failure fails the change. "TimeoutMs" above 0 limits the
// wait for the announcement, below 0 waits without limit.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "maci/modereceivers.h"
#include "symi/cconfirmationtoken.h"
#include "symi/csystemmodefilter.h"

namespace MACI {

class CCmdMACPrepareModeChange : public CMDI::ICmd, public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdMACPrepareModeChange";
    static void registerCreator();
    using CModeReceiver = TPrepareReceiver<CCmdMACPrepareModeChange>;

    CCmdMACPrepareModeChange() = default;
    ~CCmdMACPrepareModeChange() override;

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
    std::string runMode_;
    std::string subMode_;
    bool notSystemMode_ = false;
    SERI::IComplexType* nested_ = nullptr;
    SYMI::CSystemModeFilter filter_;
    SYMI::CConfirmationTokenPtr token_;
    CModeReceiver* receiver_ = nullptr;
};

}  // namespace MACI
