#pragma once
// A request to change one parameter, delivered to the receivers subscribed to
// the parameter's id (the owner's packer).
#include <cstdint>
#include <string>

#include "mmu/crcptrconst.h"
#include "msgi/tmessage.h"
#include "pari/cparameter.h"

namespace PARI {

class IParameterSet;

class CMsgPARChangeParameter : public MSGI::TMessage<CMsgPARChangeParameter, "CMsgPARChangeParameter", 256,
                                                     MSGI::KeyedBy<int32_t>, MSGI::DeliveredByKey> {
public:
    class CMsgPARChangeParameterSender : public Sender {
    public:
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
    class CMsgPARChangeParameterReceiver : public Receiver {
    public:
        void subscribeAll(bool on);
        virtual void onMsgPARChangeParameter(const CMsgPARChangeParameter& message) = 0;
    };

    CMsgPARChangeParameter() = default;
    // Carries a clone of the parameter; an empty pointer is fatal.
    explicit CMsgPARChangeParameter(const MMU::CRcPtrConst<CParameter>& parameter);
    ~CMsgPARChangeParameter() override;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPARChangeParameterReceiver*>(receiver)->onMsgPARChangeParameter(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    void traceSend(TCSI::CTraceSource& source) override;
    // "Parameter" while the message carries none.
    const char* getMissingAttribute() const override { return parameter_ == nullptr ? "Parameter" : nullptr; }
    // A parameter value that is not finite: refused where a host's message is read.
    std::string getRefusal() const override;
    // Refuses a message without a parameter or of an id outside the catalogue.
    MSGI::Admission admit();
    int32_t getKey() const;

    MMU::CRcPtrConst<CParameter> getParameter() const;

private:
    CParameter* parameter_ = nullptr;  // one reference owned
};

}  // namespace PARI
