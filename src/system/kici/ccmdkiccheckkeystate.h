#pragma once
// "CCmdKICCheckKeyState": succeeds when the key's last state is "KeyPressed",
// at once or when the key reaches it. "TimeoutMs" 0 does not wait, a negative
// one waits without limit.
#include <cstdint>
#include <memory>

#include "cmdi/icmd.h"
#include "kici/cmsgkickeystatechanged.h"

namespace KICI {

class CCmdKICCheckKeyState : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdKICCheckKeyState";
    static void registerCreator();

    class CKeyStateReceiver : public CMsgKICKeyStateChanged::CMsgKICKeyStateChangedReceiver {
    public:
        explicit CKeyStateReceiver(CCmdKICCheckKeyState* command) : command_(command) {}
        void onMsgKICKeyStateChanged(const CMsgKICKeyStateChanged& message) override { command_->onKeyState(message); }

    private:
        CCmdKICCheckKeyState* command_;
    };

    ~CCmdKICCheckKeyState() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onKeyState(const CMsgKICKeyStateChanged& message);

private:
    int32_t timeoutMs_ = 0;
    int32_t keyCode_ = 0;
    bool keyPressed_ = false;
    std::unique_ptr<CKeyStateReceiver> receiver_;
};

}  // namespace KICI
