#pragma once
// "CCmdMACLockSystemMode": locks mode changes while the nested command runs,
// then unlocks ("BackToPreviousMode" false: ends as the nested command did) or
// unlocks and returns to the previous mode (true: ends as that request does).
// A cancel after the lock and before the unlock removes the lock.
#include <cstdint>

#include "cmdi/icmd.h"
#include "cmdi/icmdcb.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "maci/modereceivers.h"

namespace MACI {

class CCmdMACLockSystemMode
    : public CMDI::ICmd,
      public CMDI::ICmdCB,
      public CMsgMACLockSystemMode::CMsgMACLockSystemModeSender,
      public CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeSender {
public:
    static constexpr const char* kClassName = "CCmdMACLockSystemMode";
    static void registerCreator();
    using CModeReceiver = TModeAnswerReceiver<CCmdMACLockSystemMode>;

    CCmdMACLockSystemMode() = default;
    ~CCmdMACLockSystemMode() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;

    OMThread* getThread() const override;
    void onFailed() override;
    void onSuccessful() override;

    void onModeChanged(int32_t runMode, int32_t subMode);
    void onModeRefused(int32_t runMode, int32_t subMode);

private:
    void nestedEnded(bool successful);

    bool backToPreviousMode_ = false;
    SERI::IComplexType* nested_ = nullptr;
    CModeReceiver* receiver_ = nullptr;
    bool locked_ = false;            // Lock true sent, not yet taken back
    bool awaitingPrevious_ = false;  // the return to the previous mode decides the result
};

}  // namespace MACI
