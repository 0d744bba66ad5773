#pragma once
// "CCmdUMSMoveToWindow": moves the shaft and waits for the move's end. State 0
// succeeds, -1 fails; "TimeoutMs" 0 means 10 ms, a negative one no limit.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsresult.h"

namespace UMSI {

class CCmdUMSMoveToWindow : public CMDI::ICmd, public CMsgUMSMoveToWindow::CMsgUMSMoveToWindowSender {
public:
    static constexpr const char* kClassName = "CCmdUMSMoveToWindow";
    static void registerCreator();

    // Hands the answers to its command; attached only while the command waits.
    class CMoveToWindowReceiver : public CMsgUMSResult::CMsgUMSResultReceiver {
    public:
        explicit CMoveToWindowReceiver(CCmdUMSMoveToWindow* command) : command_(command) { detachFromChannel(); }
        void onMsgUMSResult(const CMsgUMSResult& message) override { command_->onResult(message); }

    private:
        CCmdUMSMoveToWindow* command_;
    };

    ~CCmdUMSMoveToWindow() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onResult(const CMsgUMSResult& message);

private:
    void detach();

    std::string windowName_;
    bool softStop_ = false;
    int32_t direction_ = 0;
    uint32_t rotations_ = 0;
    uint32_t speed_ = 0;
    int32_t timeoutMs_ = 0;
    int32_t id_ = 0;
    std::unique_ptr<CMoveToWindowReceiver> receiver_;
};

}  // namespace UMSI
