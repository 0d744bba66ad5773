#pragma once
// The announcement that one parameter has a new value, min or max, delivered
// to the receivers subscribed to the parameter's id. The channel keeps every
// id's last published parameter.
#include <algorithm>
#include <cstdint>
#include <string>

#include "mmu/crcptrconst.h"
#include "msgi/tmessage.h"
#include "pari/cparameter.h"
#include "pari/cparaminfo.h"

namespace PARI {

class IParameterSet;

// At start-up every group announces its parameters while delivery is still held
// back, about one message per catalogue id (698 with the shipped data): the pool
// holds three times the ids, never fewer than 256 blocks. A burst beyond it is
// served from the heap after the pool-empty exception.
inline constexpr uint16_t PARAMETER_CHANGED_POOL_SIZE = std::max<uint16_t>(256, 3 * CParamInfo::PARAM_ID_LIMIT);

class CMsgPARParameterChanged
    : public MSGI::TMessage<CMsgPARParameterChanged, "CMsgPARParameterChanged", PARAMETER_CHANGED_POOL_SIZE,
                            MSGI::KeyedBy<int32_t>, MSGI::DeliveredByKey,
                            MSGI::RetainsLast<MMU::CRcPtrConst<CParameter>>> {
public:
    class CMsgPARParameterChangedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const MMU::CRcPtrConst<CParameter>& parameter) { return sendNew(parameter); }
        void sendAll(const IParameterSet& set);
    };
    class CMsgPARParameterChangedReceiver : public Receiver {
    public:
        void subscribeAll(bool on);
        virtual void onMsgPARParameterChanged(const CMsgPARParameterChanged& message) = 0;
    };

    CMsgPARParameterChanged() = default;
    // Carries a clone of the parameter; an empty pointer is fatal.
    explicit CMsgPARParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter);
    ~CMsgPARParameterChanged() override;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPARParameterChangedReceiver*>(receiver)->onMsgPARParameterChanged(*this);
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
    MMU::CRcPtrConst<CParameter> getRetained() const { return getParameter(); }

    MMU::CRcPtrConst<CParameter> getParameter() const;
    // The id's last published parameter; empty when none was published.
    static MMU::CRcPtrConst<CParameter> getCurrentParameter(int32_t id);

private:
    CParameter* parameter_ = nullptr;  // one reference owned
};

}  // namespace PARI

// The message's channel, compiled once (cmsgparparameterchanged.cpp).
extern template class MSGI::TMsgChannel<int32_t, MMU::CRcPtrConst<PARI::CParameter>, true>;
