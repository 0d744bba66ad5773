#pragma once
// A script session's moves: sends them through one sender and keeps the answer
// to the last one, which later commands of the session read or wait for.
#include <cstdint>
#include <string>

#include "cmdi/icmdcontext.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"

namespace CMDI {
class CCmdSession;
}

namespace UMSI {

class IUMSCmdContextCB;

class CUMSCmdContext : public CMDI::ICmdContext,
                       public CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender,
                       public CMsgUMSResult::CMsgUMSResultReceiver {
public:
    static CUMSCmdContext* findOrCreate(CMDI::CCmdSession* session);

    int32_t startMove(const std::string& windowName, bool softStop, int32_t direction, uint32_t rotations,
                      uint32_t speed);
    void setCallback(IUMSCmdContextCB* callback) { callback_ = callback; }
    // A command that ends or goes is forgotten.
    void forget(IUMSCmdContextCB* callback) {
        if (callback_ == callback) callback_ = nullptr;
    }
    int32_t getState() const { return state_; }
    uint32_t getLeft() const { return left_; }
    int32_t getReason() const { return reason_; }
    void onMsgUMSResult(const CMsgUMSResult& message) override;

private:
    int32_t lastId_ = 0;
    uint32_t left_ = 0;
    int32_t reason_ = 0;
    int32_t state_ = 0;
    IUMSCmdContextCB* callback_ = nullptr;
};

}  // namespace UMSI
