#pragma once
// Asks the machine's parts for their before-start confirmation on behalf of
// the position controller and passes every outcome on to it.
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumsimmediatelybeforestartfailed.h"
#include "umsi/cmsgumsimmediatelybeforestartok.h"

namespace UMS {

class CPositionController;

class CImmediatelyBeforeStartControl
    : public UMSI::CMsgUMSImmediatelyBeforeStartOk::CMsgUMSImmediatelyBeforeStartOkReceiver,
      public UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender,
      public UMSI::CMsgUMSImmediatelyBeforeStartFailed::CMsgUMSImmediatelyBeforeStartFailedReceiver {
public:
    explicit CImmediatelyBeforeStartControl(CPositionController* controller) : controller_(controller) {}

    void requestConfirmation() { CMsgUMSImmediatelyBeforeStartSender::send(); }
    void onMsgUMSImmediatelyBeforeStartOk(const UMSI::CMsgUMSImmediatelyBeforeStartOk& message) override;
    void onMsgUMSImmediatelyBeforeStartFailed(const UMSI::CMsgUMSImmediatelyBeforeStartFailed& message) override;

private:
    CPositionController* controller_;
};

}  // namespace UMS
