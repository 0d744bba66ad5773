#pragma once
// "CCmdUMSDelayStart": runs "Commands" and holds a start requested meanwhile
// until they end (at most "TimeoutMs" after the request when positive); their
// success confirms the start, their failure denies it.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"

namespace UMSI {

class CCmdUMSDelayStart : public CMDI::ICmd,
                          public CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartReceiver,
                          public CMDI::ICmdCB {
public:
    static constexpr const char* kClassName = "CCmdUMSDelayStart";
    static void registerCreator();

    ~CCmdUMSDelayStart() override;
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
};

}  // namespace UMSI
