#pragma once
// Base of the script commands that send one embroidery request and end on the
// next hoop status: the receiver is attached from construction, detached by
// prepare, attached again right before the request and detached by the end.
#include <cstdint>

#include "cmdi/icmd.h"
#include "ebyi/cmsgebyhoopstatus.h"

namespace EBYI {

class CHoopStatusCmd : public CMDI::ICmd, public CMsgEBYHoopStatus::CMsgEBYHoopStatusReceiver {
public:
    void prepare() override;
    void onTimeout() override;
    void onMsgEBYHoopStatus(const CMsgEBYHoopStatus& message) override;

protected:
    // Attaches the receiver, sends the request and arms the time-out (none below 1 ms).
    void startWaiting(int32_t timeoutMs);
    // True: the status succeeds the command.
    virtual bool isSuccess(const CMsgEBYHoopStatus& message) const { return message.getMovingStatus() == 1; }
    virtual void sendRequest() = 0;
};

}  // namespace EBYI
