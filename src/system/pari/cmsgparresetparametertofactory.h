#pragma once
// A request to every parameter owner to return to factory values for an application scope (a mask over the catalogue
// flag words).
#include <cstdint>

#include "msgi/tmessage.h"

namespace PARI {

class CMsgPARResetParameterToFactory
    : public MSGI::TMessage<CMsgPARResetParameterToFactory, "CMsgPARResetParameterToFactory", 8> {
public:
    class CMsgPARResetParameterToFactorySender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t appScope) { return sendNew(appScope); }
    };
    class CMsgPARResetParameterToFactoryReceiver : public Receiver {
    public:
        virtual void onMsgPARResetParameterToFactory(const CMsgPARResetParameterToFactory& message) = 0;
    };

    CMsgPARResetParameterToFactory() = default;
    explicit CMsgPARResetParameterToFactory(int32_t appScope) : appScope_(appScope) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPARResetParameterToFactoryReceiver*>(receiver)->onMsgPARResetParameterToFactory(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getAppScope() const { return appScope_; }

private:
    int32_t appScope_ = 0;
};

}  // namespace PARI
