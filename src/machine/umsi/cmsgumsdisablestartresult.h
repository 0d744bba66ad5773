#pragma once
// The main drive's answer to a start disable: State 0 when no move was in
// progress, 1 when one was; Id is the serial number of the request.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace UMSI {

class CMsgUMSDisableStartResult : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgUMSDisableStartResult)
public:
    class CMsgUMSDisableStartResultSender : public MSGI::IMsgSender {
    public:
        CMsgUMSDisableStartResultSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t state, int32_t id);
    };

    class CMsgUMSDisableStartResultReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgUMSDisableStartResultReceiver();
        virtual void onMsgUMSDisableStartResult(const CMsgUMSDisableStartResult& message) = 0;
    };

    CMsgUMSDisableStartResult() = default;
    CMsgUMSDisableStartResult(int32_t state, int32_t id) : state_(state), id_(id) {}

    const char* getClassName() override { return "CMsgUMSDisableStartResult"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    int32_t getState() const { return state_; }
    int32_t getId() const { return id_; }

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

private:
    int32_t state_ = 0;
    int32_t id_ = 0;
};

}  // namespace UMSI
