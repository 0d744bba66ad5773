#pragma once
// "CCmdKICLEDStateToVariable": with "UpdatePermanently", every later message of
// the LED writes 1 or 0 into the session variable "Variable", also after the
// command has ended, until it is cancelled or destroyed. Succeeds at once.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "kici/cmsgkicactivateled.h"

namespace KICI {

class CCmdKICLEDStateToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICLEDStateToVariable";
    static void registerCreator();

    class CLEDStateReceiver : public CMsgKICActivateLED::CMsgKICActivateLEDReceiver {
    public:
        explicit CLEDStateReceiver(CCmdKICLEDStateToVariable* command) : command_(command) {}
        void onMsgKICActivateLED(const CMsgKICActivateLED& message) override { command_->onLED(message); }

    private:
        CCmdKICLEDStateToVariable* command_;
    };

    ~CCmdKICLEDStateToVariable() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override { fail(); }
    void onCancel() override { receiver_.reset(); }
    void onLED(const CMsgKICActivateLED& message);

private:
    int32_t ledId_ = -1;
    std::string variable_;
    bool updatePermanently_ = false;
    std::unique_ptr<CLEDStateReceiver> receiver_;
};

}  // namespace KICI
