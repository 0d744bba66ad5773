#pragma once
// A script session's set of windows: windows registered through it stay
// registered until unregistered or until the session ends; every window
// message is reported, without the window's name, to the waiting command.
#include <string>

#include "cmdi/icmdcontext.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace CMDI {
class CCmdSession;
}

namespace UMSI {

class IUMSCmdWindowContextCB;

class CUMSCmdWindowContext : public CMDI::ICmdContext,
                             public CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    // The session's context, made and added to the session when it has none
    // (on the session's thread).
    static CUMSCmdWindowContext* findOrCreate(CMDI::CCmdSession* session);

    void registerWindow(const std::string& windowName, bool add);
    // Replaces the waiting command; null forgets it.
    void setWaiter(IUMSCmdWindowContextCB* waiter) { waiter_ = waiter; }
    // Forgets the waiter when it is that one.
    void forgetWaiter(IUMSCmdWindowContextCB* waiter) {
        if (waiter_ == waiter) waiter_ = nullptr;
    }
    IUMSCmdWindowContextCB* getWaiter() const { return waiter_; }

    void onMsgUMSPositionWindowReached(const CMsgUMSPositionWindowReached& message) override;

private:
    IUMSCmdWindowContextCB* waiter_ = nullptr;
};

}  // namespace UMSI
