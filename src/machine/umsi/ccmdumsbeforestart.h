#pragma once
// "CCmdUMSBeforeStart": takes part in the before-start confirmation while it
// runs. A request starts "CommandBeforeStart"; its success confirms the start,
// its failure or the time-out denies it. "TimeoutMs" 0 fails at once.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"

namespace UMSI {

class CCmdUMSBeforeStart : public CMDI::ICmd,
                           public CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                           public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdUMSBeforeStart";
    static void registerCreator();

    ~CCmdUMSBeforeStart() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void attachChildren() override;
    void onCancel() override;
    void onTimeout() override;
    void onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart& message) override;
    OMThread* getThread() const override;
    void onFailed() override { complete(false); }
    void onSuccessful() override { complete(true); }

private:
    void complete(bool successful);

    int32_t timeoutMs_ = 0;
    SERI::IComplexType* nested_ = nullptr;
    bool nestedRunning_ = false;
};

}  // namespace UMSI
