#pragma once
// Lock true adds one mode-change lock, false removes one.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACLockSystemMode : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACLockSystemMode)
public:
    class CMsgMACLockSystemModeSender : public MSGI::IMsgSender {
    public:
        CMsgMACLockSystemModeSender();
        using MSGI::IMsgSender::send;
        uint32_t send(bool lock);
    };

    // Locks mode changes for exactly its lifetime; made on a working thread.
    class CLockSystemMode : public CMsgMACLockSystemModeSender {
    public:
        CLockSystemMode();
        ~CLockSystemMode() override;
        CLockSystemMode(const CLockSystemMode&) = delete;
        CLockSystemMode& operator=(const CLockSystemMode&) = delete;
    };

    class CMsgMACLockSystemModeReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACLockSystemModeReceiver();
        virtual void onMsgMACLockSystemMode(CMsgMACLockSystemMode* message) = 0;
    };

    CMsgMACLockSystemMode() = default;
    explicit CMsgMACLockSystemMode(bool lock);

    const char* getClassName() override { return "CMsgMACLockSystemMode"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    bool getLock() const { return lock_; }

private:
    bool lock_ = false;
};

}  // namespace MACI
