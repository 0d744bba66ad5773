#include "maci/cmsgmacsystemdocalibrate.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace MACI {

TQX_MSGI_DEFINE_POOL(CMsgMACSystemDoCalibrate, 8, "maci\\defaultconfig\\cmsgmacsystemdocalibrate")

CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrate(SYMI::CConfirmationTokenPtr token, bool postCalibrate)
    : token_(token), postCalibrate_(postCalibrate) {}

void CMsgMACSystemDoCalibrate::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<bool> postCalibrateAttribute("PostCalibrate", &postCalibrate_, true);
    context.addSimpleAttribute(postCalibrateAttribute);
}

void CMsgMACSystemDoCalibrate::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgMACSystemDoCalibrateReceiver*>(receiver)->onMsgMACSystemDoCalibrate(this);
}

MSGI::IMsgChannel& CMsgMACSystemDoCalibrate::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgMACSystemDoCalibrate");
    return *channel;
}

MSGI::IMsgChannel* CMsgMACSystemDoCalibrate::getChannel() { return &channel(); }

MSGI::IMessage* CMsgMACSystemDoCalibrate::creator(bool pooled) { return create(pooled); }

void CMsgMACSystemDoCalibrate::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgMACSystemDoCalibrate", &CMsgMACSystemDoCalibrate::creator);
}

uint32_t CMsgMACSystemDoCalibrate::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgMACSystemDoCalibrate::getSenderCount() { return channel().getSenderCount(); }

CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender::CMsgMACSystemDoCalibrateSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateSender::send(SYMI::CConfirmationTokenPtr token,
                                                                        bool postCalibrate) {
    return MSGI::IMsgSender::send(new CMsgMACSystemDoCalibrate(token, postCalibrate));
}

CMsgMACSystemDoCalibrate::CMsgMACSystemDoCalibrateReceiver::CMsgMACSystemDoCalibrateReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

namespace {
// Built during static set-up, so its trace source is listed from the start.
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgMACSystemDoCalibrate::channel();
}  // namespace

}  // namespace MACI
