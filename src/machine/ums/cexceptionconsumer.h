#pragma once
// The position controller's exception handler: a blocked or overloaded drive
// stops the shaft at once; any other exception of severity 1 or 2 during a
// command lowers the speed and stops at the window "UMS_ExceptionStop". Keeps
// the answer of the condition set "UMS" for the start gating.
#include <cstdint>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "exmi/cexceptionhandler.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"
#include "ums/cwindowcb.h"

namespace IOPI {
class IDigitalInput;
}

namespace UMS {

class CManager2Encoder;
class CPositionController;

class CExceptionConsumer : public OMReactive,
                           public EXMI::CExceptionHandler,
                           public CWindowCB,
                           public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
                           public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
public:
    enum EState { inActive, init, waitPosition };

    CExceptionConsumer(CPositionController* controller, uint32_t exceptionSpeed, OMThread* thread);
    ~CExceptionConsumer() override;

    void initialize(SYMI::CConfirmationTokenPtr token);
    bool startBehavior() override;
    void activate();
    void deactivate();
    bool isStartAllowed() const { return startAllowed_; }
    bool isWaitingForPosition() const { return getState() == waitPosition; }

    void handleTQX_CurrentOverload(EXMI::IException* exception) override;
    void handleTQX_MainDriveBlocked(EXMI::IException* exception) override;
    void handleException(EXMI::IException* exception) override;
    void onWindow(const std::string& windowName, bool inWindow, int32_t direction, uint32_t windowTimeUs,
                  void* handle) override;
    void onMsgCCVConditionSetResult(const CCVI::CMsgCCVConditionSetResult& message) override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(inActive)); }

private:
    void enterWaitPosition();
    void stopRequest();
    bool inStopWindow() const;

    CPositionController* controller_;
    int32_t exceptionSpeed_;
    bool startAllowed_ = true;
    bool stopPending_ = false;
    CManager2Encoder* window_ = nullptr;
    IOPI::IDigitalInput* speedInput_ = nullptr;
    OMThread* thread_ = nullptr;
    OMStatechartOf<CExceptionConsumer> chart_{this, "CExceptionConsumer"};
};

}  // namespace UMS
