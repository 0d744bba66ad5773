#pragma once
// A request to every parameter owner to store its settings.
#include <cstdint>

#include "msgi/tmessage.h"

namespace PARI {

class CMsgPARSaveParameterSettings
    : public MSGI::TMessage<CMsgPARSaveParameterSettings, "CMsgPARSaveParameterSettings", 8> {
public:
    class CMsgPARSaveParameterSettingsSender : public Sender {
    public:
        using Sender::send;
        // Not sent (0xFFFFFFFF) while every message of the pool is in use.
        uint32_t send() { return getPoolFreeCount() == 0 ? 0xFFFFFFFF : sendNew(); }
    };
    class CMsgPARSaveParameterSettingsReceiver : public Receiver {
    public:
        virtual void onMsgPARSaveParameterSettings(const CMsgPARSaveParameterSettings& message) = 0;
    };

    CMsgPARSaveParameterSettings() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPARSaveParameterSettingsReceiver*>(receiver)->onMsgPARSaveParameterSettings(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace PARI
