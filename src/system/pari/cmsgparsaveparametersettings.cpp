#include "pari/cmsgparsaveparametersettings.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

TQX_MSGI_DEFINE_POOL(CMsgPARSaveParameterSettings, 8, "pari\\defaultconfig\\cmsgparsaveparametersettings")

CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettings() = default;

void CMsgPARSaveParameterSettings::describeAttributes(SERI::ISerContext& context) { (void)context; }

void CMsgPARSaveParameterSettings::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgPARSaveParameterSettingsReceiver*>(receiver)->onMsgPARSaveParameterSettings(this);
}

MSGI::IMsgChannel& CMsgPARSaveParameterSettings::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgPARSaveParameterSettings");
    return *channel;
}

MSGI::IMsgChannel* CMsgPARSaveParameterSettings::getChannel() { return &channel(); }

MSGI::IMessage* CMsgPARSaveParameterSettings::creator(bool pooled) { return create(pooled); }

void CMsgPARSaveParameterSettings::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgPARSaveParameterSettings",
                                                  &CMsgPARSaveParameterSettings::creator);
}

uint32_t CMsgPARSaveParameterSettings::getReceiverCount() { return channel().getReceiverCount(); }

CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::CMsgPARSaveParameterSettingsSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender::send() {
    if (CMsgPARSaveParameterSettings_pool().getFreeCount() == 0) return 0xFFFFFFFF;
    return MSGI::IMsgSender::send(new CMsgPARSaveParameterSettings());
}

CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver::CMsgPARSaveParameterSettingsReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

}  // namespace PARI
