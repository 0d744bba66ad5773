#pragma once
// The mode controller's typed messages: it announces entered modes and refusals
// and takes the requests of other packages, on its own thread.
#include <cstdint>

#include "maci/cmsgmacchangesystemmode.h"
#include "maci/cmsgmacchangetoprevioussystemmode.h"
#include "maci/cmsgmaclocksystemmode.h"
#include "maci/cmsgmacrequestedsystemmodenotset.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "maci/cmsgmacunlockandchangetoprevioussystemmode.h"
#include "pari/cmsgparparameterchanged.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"

namespace MAC {

class CModeController;
struct CSystemMode;

class CModeMessages
    : public MACI::CMsgMACChangeSystemMode::CMsgMACChangeSystemModeReceiver,
      public MACI::CMsgMACChangeToPreviousSystemMode::CMsgMACChangeToPreviousSystemModeReceiver,
      public MACI::CMsgMACLockSystemMode::CMsgMACLockSystemModeReceiver,
      public MACI::CMsgMACUnlockAndChangeToPreviousSystemMode::CMsgMACUnlockAndChangeToPreviousSystemModeReceiver,
      public UMSI::CMsgUMSDisableStartResult::CMsgUMSDisableStartResultReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Made on the controller's thread, which then receives the requests.
    explicit CModeMessages(CModeController* controller);
    ~CModeMessages() override;

    // Sends CMsgMACSystemModeChanged (which also updates the current system mode).
    void sendSystemModeChanged(const CSystemMode& mode);
    void sendRequestedSystemModeNotSet(const CSystemMode& mode);
    // Asks the main drive to disable (or allow) its start; false for a disable
    // that nobody receives, so no answer will come.
    bool sendDisableStart(bool disable);

    void onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& message) override;
    void onMsgMACChangeToPreviousSystemMode(const MACI::CMsgMACChangeToPreviousSystemMode& message) override;
    void onMsgMACLockSystemMode(const MACI::CMsgMACLockSystemMode& message) override;
    void onMsgMACUnlockAndChangeToPreviousSystemMode(
        const MACI::CMsgMACUnlockAndChangeToPreviousSystemMode& message) override;
    // The main drive's answer to a start disable.
    void onMsgUMSDisableStartResult(const UMSI::CMsgUMSDisableStartResult& message) override;
    // Parameter 248, the stitch-regulator foot.
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;

private:
    CModeController* controller_;
    MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender modeChanged_;
    MACI::CMsgMACRequestedSystemModeNotSet::CMsgMACRequestedSystemModeNotSetSender notSet_;
    UMSI::CMsgUMSDisableStart::CMsgUMSDisableStartSender disableStart_;
};

}  // namespace MAC
