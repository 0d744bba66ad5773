#pragma once
// "CCmdKICCheckLEDState": succeeds when the LED's last state is "Activated", at
// once or when it reaches it; "LEDID" -1 waits for the next message of any LED.
// "TimeoutMs" 0 does not wait, a negative one waits without limit.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "kici/cmsgkicactivateled.h"

namespace KICI {

class CCmdKICCheckLEDState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICCheckLEDState";
    static void registerCreator();

    class CLEDStateReceiver : public CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
    public:
        explicit CLEDStateReceiver(CCmdKICCheckLEDState* command) : command_(command) {}
        void onMsgKICActivateLED(const CMsgKICActivateLED& message) override { command_->onLED(message); }

    private:
        CCmdKICCheckLEDState* command_;
    };

    ~CCmdKICCheckLEDState() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { fail(); }
    void onLED(const CMsgKICActivateLED& message);

private:
    int32_t timeoutMs_ = 0;
    int32_t ledId_ = 0;
    bool activated_ = false;
    std::unique_ptr<CLEDStateReceiver> receiver_;
};

}  // namespace KICI
