#pragma once
// The per-session context of the manual speed sensor's script commands: it
// hears every speed request, keeps the last one's serial, answers results for
// it and hands each request to the one command that listens.
#include <cstdint>

#include "cmdi/icmdcontext.h"
#include "mssi/cmsgmssresult.h"
#include "mssi/cmsgmssset.h"

namespace CMDI {
class CCmdSession;
}

namespace MSSI {

class IMSSCmdContextCB {
public:
    virtual ~IMSSCmdContextCB() = default;
    virtual void onMSSSet(int32_t state, uint32_t value, uint32_t serial) = 0;
};

class CMSSCmdContext : public CMsgMSSResult::CMsgMSSResultSender,
                       public CMsgMSSSet::CMsgMSSSetReceiver,
                       public CMDI::ICmdContext {
public:
    // The session's context, created on the calling (the session's) thread
    // when it has none; null without a session.
    static CMSSCmdContext* find(CMDI::CCmdSession* session);

    static int32_t getLastState() { return CMsgMSSSet::getLastState(); }
    static uint32_t getLastValue() { return CMsgMSSSet::getLastValue(); }
    // Sends the result for the last request heard.
    void sendResult(int32_t state);
    // Replaces the one callback (null: none).
    void setCallback(IMSSCmdContextCB* callback) { callback_ = callback; }
    // Forgets the callback when it is this one.
    void releaseCallback(IMSSCmdContextCB* callback) {
        if (callback_ == callback) callback_ = nullptr;
    }
    int32_t getLastSerial() const { return lastSerial_; }

    void onMsgMSSSet(const CMsgMSSSet& message) override;

private:
    int32_t lastSerial_ = 0;
    IMSSCmdContextCB* callback_ = nullptr;
};

}  // namespace MSSI
