#pragma once
// A request to change one parameter, delivered to the receivers subscribed to
// the parameter's id (the owner's packer).
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace PARI {

class CParameter;
class IParameterSet;

class CMsgPARChangeParameter : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgPARChangeParameter)
public:
    class CMsgPARChangeParameterSender : public MSGI::IMsgSender {
    public:
        CMsgPARChangeParameterSender();
        // True when at least one receiver took the request.
        bool send(const MMU::CRcPtrConst<CParameter>& parameter);
        // True when every parameter was taken (true for an empty set).
        bool sendAll(const IParameterSet& set);
        bool sendBool(int32_t id, bool value);
        bool sendLong(int32_t id, int32_t value);
        bool sendFloat(int32_t id, float value);
        // Relative to the id's last published value; nothing without one.
        void sendIncrement(int32_t id, int32_t step);
        void sendIncrement(int32_t id, float step);
    };

    class CMsgPARChangeParameterReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgPARChangeParameterReceiver();
        ~CMsgPARChangeParameterReceiver() override;
        void subscribe(int32_t id, bool on);
        void subscribeAll(bool on);
        virtual void onMsgPARChangeParameter(CMsgPARChangeParameter* message) = 0;
    };

    CMsgPARChangeParameter();
    // Carries a clone of the parameter; an empty pointer is fatal.
    explicit CMsgPARChangeParameter(const MMU::CRcPtrConst<CParameter>& parameter);
    ~CMsgPARChangeParameter() override;

    const char* getClassName() override { return "CMsgPARChangeParameter"; }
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

private:
    CParameter* parameter_ = nullptr;  // one reference owned
};

}  // namespace PARI
