/*
 * Defines the message that adds or removes a mode-change lock, with a sender that can tie one lock
 * to a C++ scope. The flag travels from send through the constructor to the receiver, which reads
 * it with getLock.
 */
#pragma once
// Lock true adds one mode-change lock, false removes one.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACLockSystemMode : public MSGI::TMessage<CMsgMACLockSystemMode, "CMsgMACLockSystemMode", 64> {
public:
    class CMsgMACLockSystemModeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool lock) { return sendNew(lock); }
    };
    // Locks mode changes for exactly its lifetime; made on a working thread.
    class CLockSystemMode : public CMsgMACLockSystemModeSender {
    public:
        CLockSystemMode() { send(true); }
        // Gives back the one lock that the constructor added, also when the scope is left by an
        // exception.
        ~CLockSystemMode() override { send(false); }
        // A copy would send no true but still send false at its end, so one lock would be removed
        // twice.
        CLockSystemMode(const CLockSystemMode&) = delete;
        CLockSystemMode& operator=(const CLockSystemMode&) = delete;
    };
    class CMsgMACLockSystemModeReceiver : public Receiver {
    public:
        virtual void onMsgMACLockSystemMode(const CMsgMACLockSystemMode& message) = 0;
    };

    CMsgMACLockSystemMode() = default;
    explicit CMsgMACLockSystemMode(bool lock) : lock_(lock) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACLockSystemModeReceiver*>(receiver)->onMsgMACLockSystemMode(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getLock() const { return lock_; }

private:
    // A message made without arguments therefore stands for removing a lock until its attribute is
    // set.
    bool lock_ = false;
};

}  // namespace MACI
