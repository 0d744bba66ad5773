#pragma once
// A request to every parameter owner to return to factory values for an application scope (a mask over the catalogue
// flag words).
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace PARI {

class CMsgPARResetParameterToFactory : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgPARResetParameterToFactory)
public:
    class CMsgPARResetParameterToFactorySender : public MSGI::IMsgSender {
    public:
        CMsgPARResetParameterToFactorySender();
        uint32_t send(int32_t appScope);
    };

    class CMsgPARResetParameterToFactoryReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgPARResetParameterToFactoryReceiver();
        virtual void onMsgPARResetParameterToFactory(CMsgPARResetParameterToFactory* message) = 0;
    };

    CMsgPARResetParameterToFactory();
    explicit CMsgPARResetParameterToFactory(int32_t appScope);

    const char* getClassName() override { return "CMsgPARResetParameterToFactory"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    int32_t getAppScope() const { return appScope_; }

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();

private:
    int32_t appScope_ = 0;
};

}  // namespace PARI
