#pragma once
// The announcement that one parameter has a new value, min or max. Delivering
// it records the parameter as the id's last published parameter first.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace PARI {

class CParameter;
class IParameterSet;

class CMsgPARParameterChanged : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgPARParameterChanged)
public:
    class CMsgPARParameterChangedSender : public MSGI::IMsgSender {
    public:
        CMsgPARParameterChangedSender();
        uint32_t send(const MMU::CRcPtrConst<CParameter>& parameter);
        void sendAll(const IParameterSet& set);
    };

    class CMsgPARParameterChangedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgPARParameterChangedReceiver();
        ~CMsgPARParameterChangedReceiver() override;
        void subscribe(int32_t id, bool on);
        void subscribeAll(bool on);
        virtual void onMsgPARParameterChanged(CMsgPARParameterChanged* message) = 0;
    };

    CMsgPARParameterChanged();
    explicit CMsgPARParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);
    ~CMsgPARParameterChanged() override;

    const char* getClassName() override { return "CMsgPARParameterChanged"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;
    void traceSend(TCSI::CTraceSource& source) override;

    MMU::CRcPtrConst<CParameter> getParameter() const;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount(int32_t id);
    // The id's last published parameter; empty when none was published.
    static MMU::CRcPtrConst<CParameter> getCurrentParameter(int32_t id);

private:
    CParameter* parameter_ = nullptr;  // one reference owned
};

}  // namespace PARI
