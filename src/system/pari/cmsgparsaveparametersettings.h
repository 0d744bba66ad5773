#pragma once
// A request to every parameter owner to store its settings.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace PARI {

class CMsgPARSaveParameterSettings : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgPARSaveParameterSettings)
public:
    class CMsgPARSaveParameterSettingsSender : public MSGI::IMsgSender {
    public:
        CMsgPARSaveParameterSettingsSender();
        // The serial number, or 0xFFFFFFFF (-1) when the pool has no free message.
        uint32_t send();
    };

    class CMsgPARSaveParameterSettingsReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgPARSaveParameterSettingsReceiver();
        virtual void onMsgPARSaveParameterSettings(CMsgPARSaveParameterSettings* message) = 0;
    };

    CMsgPARSaveParameterSettings();

    const char* getClassName() override { return "CMsgPARSaveParameterSettings"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
};

}  // namespace PARI
