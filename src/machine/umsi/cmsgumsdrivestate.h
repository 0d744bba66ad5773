#pragma once
// The main drive's running state: 1 when the shaft is driven, 0 when it stops.
// Every delivery records the state as the last one.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace UMSI {

class CMsgUMSDriveState : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgUMSDriveState)
public:
    class CMsgUMSDriveStateSender : public MSGI::IMsgSender {
    public:
        CMsgUMSDriveStateSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t state);
    };

    class CMsgUMSDriveStateReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgUMSDriveStateReceiver();
        virtual void onMsgUMSDriveState(const CMsgUMSDriveState& message) = 0;
    };

    CMsgUMSDriveState() = default;
    explicit CMsgUMSDriveState(int32_t state) : state_(state) {}

    const char* getClassName() override { return "CMsgUMSDriveState"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    // Records the state, then delivers as every message does.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    int32_t getState() const { return state_; }

    // The state of the last delivered message; 0 before the first.
    static int32_t getLastState();

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

private:
    int32_t state_ = 0;
};

}  // namespace UMSI
