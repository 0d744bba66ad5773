#pragma once
// The part the moving needle commands share: sends a request for a step
// target and succeeds when the axis announces that position (at once when it
// stands there). The state receiver is made on the script's thread at the
// first execution.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

class CNPXMoveCmd : public CMDI::ICmd {
public:
    class CStateReceiver : public CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
    public:
        explicit CStateReceiver(CNPXMoveCmd* command);  // fatal for null
        void onMsgNPXStateChanged(const CMsgNPXStateChanged& message) override;

    private:
        CNPXMoveCmd* command_;
    };

    void onStateChanged(int32_t steps);

protected:
    // Succeeds when the axis stands at target, else waits for it after send().
    void moveTo(int32_t target);
    virtual void send() = 0;
    // Fails with the refusal of the message send() would send for target_ (true), before it is sent.
    virtual bool refused() = 0;
    // "<class>: text" at level 2, then fails.
    void failWith(const std::string& text);
    // Fails (true) with the refusal line of the message class when the last state's axis cannot
    // reach the position in mm: beyond its travel, too far to convert or not a number. False
    // without a state, which the conversion then reports.
    bool refusedMm(double mm, const char* messageClass);

    int32_t target_ = 0;

private:
    std::unique_ptr<CStateReceiver> receiver_;
};

}  // namespace NPXI
