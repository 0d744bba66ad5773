#pragma once
// Base of the script commands that exchange bytes with the embroidery module:
// a request goes out as CMsgEBYSendData, the answer of exactly "ResponseSize"
// bytes comes back as CMsgEBYReceiveData. The reply receiver is made on the
// session's thread at the first exchange and is attached only while the
// command waits.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebysenddata.h"

namespace EMMCmd {

class CModuleExchangeCmd : public CMDI::ICmd, public EBYI::CMsgEBYSendData::CMsgEBYSendDataSender {
public:
    ~CModuleExchangeCmd() override;

    // Detaches the reply receiver.
    void onCancel() override;
    // Detaches the reply receiver and fails.
    void onTimeout() override;

protected:
    // Attaches the reply receiver (made on the calling thread at first use); false, with the
    // command failed, when that thread has left the thread manager (the run is ending).
    [[nodiscard]] bool attachReply();
    void detachReply();
    // Sends the request; answers its serial number.
    uint32_t sendRequest(const std::string& data, int32_t responseSize);
    // An answer while the command runs (the receiver is still attached).
    virtual void onReply(const std::string& answer) = 0;

private:
    class CReplyReceiver : public EBYI::CMsgEBYReceiveData::CMsgEBYReceiveDataReceiver {
    public:
        explicit CReplyReceiver(CModuleExchangeCmd* command) : command_(command) { detachFromChannel(); }
        void onMsgEBYReceiveData(const EBYI::CMsgEBYReceiveData& message) override;
        // A reply queued before the detach is not taken.
        bool waiting = false;

    private:
        CModuleExchangeCmd* command_;
    };

    std::unique_ptr<CReplyReceiver> reply_;
};

}  // namespace EMMCmd
