#pragma once
// Shows the message boxes other subsystems ask for, on the bus (answered on the bus) or by
// typed message (answered by typed message, the box id being the request's serial number),
// and closes typed requests on request. While a close is pending a new typed request waits in
// the statechart until the running boxes have returned.
//
// Each delivery of a typed message is a request of its own, also when one message object is
// sent twice (a script's repeat): both carry its serial number as their box id, but each has
// its own entry, and an entry is removed only by the show that made it, so the box slot it
// lends to the factory lives as long as its box, whatever nested boxes do meanwhile.
//
//   UIApp ... ready: started  -- evUICUtilMessageBoxShow / showBox
#include <cstdint>
#include <list>

#include "uici/iuireactiveandmsghandler.h"
#include "uimsg/cmsguicmessageboxclose.h"
#include "uimsg/cmsguicmessageboxresult.h"
#include "uimsg/cmsguicmessageboxshow.h"

namespace UICUtil {

class IUIWinMsgBox;

class CUIMsgBusMsgBox : public UICI::IUIReactiveAndMsgHandler,
                        public UICI::CMsgUICMessageBoxShow::CMsgUICMessageBoxShowReceiver,
                        public UICI::CMsgUICMessageBoxClose::CMsgUICMessageBoxCloseReceiver,
                        public UICI::CMsgUICMessageBoxResult::CMsgUICMessageBoxResultSender {
public:
    static constexpr uint32_t kBusMessageBox = 36;

    struct CBoxRequest {
        bool closeRequested = false;
        uint32_t serial = 0;
        IUIWinMsgBox* box = nullptr;
        // The request's own identity: the serial number may be shared.
        uint64_t id = 0;
    };

    explicit CUIMsgBusMsgBox(OMThread* thread);

    const char* getName() override { return "CUIMsgBusMsgBox"; }
    void onMsgUIMessageBox(const MSBI::CMsgUIMessageBox& message) override;
    void onMsgUICMessageBoxShow(const UICI::CMsgUICMessageBoxShow& message) override;
    void onMsgUICMessageBoxClose(const UICI::CMsgUICMessageBoxClose& message) override;

    // Shows the box of the typed request with that identity while it is listed and not closed,
    // answers it, then forgets the request; releases the message.
    virtual void showBox(UICI::CMsgUICMessageBoxShow* message, uint64_t request);

    // The box type a typed request's BoxType stands for.
    static int32_t boxTypeOf(int32_t boxType);

    int32_t closeRequestCount() const { return closeRequests_; }
    const std::list<CBoxRequest>& requests() const { return requests_; }

protected:
    void onInitialize(UICI::CUIConfirmationTokenRef token) override;
    void onDeinitialize(UICI::CUIConfirmationTokenRef token) override;

private:
    int32_t closeRequests_ = 0;
    std::list<CBoxRequest> requests_;
    uint64_t lastRequest_ = 0;
};

}  // namespace UICUtil
