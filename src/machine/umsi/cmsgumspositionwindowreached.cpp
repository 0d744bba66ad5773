#include "umsi/cmsgumspositionwindowreached.h"

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"
#include "umsi/cwindow2receiverlist.h"
#include "umsi/cwindowmanager.h"
#include "umsi/umsitrace.h"

namespace UMSI {

TQX_MSGI_DEFINE_POOL(CMsgUMSPositionWindowReached, CMsgUMSPositionWindowReached::kPoolSize,
                     "umsi\\defaultconfig\\cmsgumspositionwindowreached")

namespace {
constexpr int32_t kDelayTraceUs = 10000;
}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReached(const std::string& windowName, bool inWindow,
                                                           int32_t direction, int32_t windowTimeUs,
                                                           CWindow2ReceiverList* list)
    : inWindow_(inWindow), direction_(direction), windowTimeUs_(windowTimeUs), list_(list) {
    if (list_ == nullptr) windowName_ = windowName;
}

const std::string& CMsgUMSPositionWindowReached::getWindowName() const {
    return list_ != nullptr && windowName_.empty() ? list_->getWindowName() : windowName_;
}

void CMsgUMSPositionWindowReached::describeAttributes(SERI::ISerContext& context) {
    if (list_ != nullptr && windowName_.empty()) windowName_ = list_->getWindowName();
    SERI::CSimpleAttribute<std::string> name("WindowName", &windowName_, true);
    context.addSimpleAttribute(name);
    SERI::CSimpleAttribute<bool> inWindow("InWindow", &inWindow_, true);
    context.addSimpleAttribute(inWindow);
    SERI::CSimpleAttribute<int32_t> direction("Direction", &direction_, true);
    context.addSimpleAttribute(direction);
    SERI::CSimpleAttribute<int32_t> windowTime("WindowTimeUs", &windowTimeUs_, true);
    context.addSimpleAttribute(windowTime);
}

void CMsgUMSPositionWindowReached::accept(MSGI::IMsgReceiver* receiver) {
    const int32_t delay = getAge();
    if (delay > kDelayTraceUs) {
        traceUmsi(4, "CMsgUMSPositionWindowReached: " + getWindowName() + " delayed: " + std::to_string(delay / 1000) +
                         " ms");
    }
    static_cast<CMsgUMSPositionWindowReachedReceiver*>(receiver)->onMsgUMSPositionWindowReached(*this);
}

bool CMsgUMSPositionWindowReached::deliver(MSGI::IMsgReceiverList&, MSGI::IMsgReceiver* target) {
    return CWindowManager::getInstance().deliver(this, target);
}

MSGI::IMsgChannel& CMsgUMSPositionWindowReached::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgUMSPositionWindowReached");
    return *channel;
}

MSGI::IMsgChannel* CMsgUMSPositionWindowReached::getChannel() { return &channel(); }

MSGI::IMessage* CMsgUMSPositionWindowReached::creator(bool pooled) { return create(pooled); }

void CMsgUMSPositionWindowReached::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgUMSPositionWindowReached",
                                                  &CMsgUMSPositionWindowReached::creator);
}

uint32_t CMsgUMSPositionWindowReached::getReceiverCount() { return channel().getReceiverCount(); }
uint32_t CMsgUMSPositionWindowReached::getSenderCount() { return channel().getSenderCount(); }
uint32_t CMsgUMSPositionWindowReached::getPoolUsedCount() { return CMsgUMSPositionWindowReached_pool().getUsedCount(); }

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::CMsgUMSPositionWindowReachedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender::send(
    const std::string& windowName, bool inWindow, int32_t direction, int32_t windowTimeUs, MSGI::IMsgReceiver* target,
    CWindow2ReceiverList* list, bool* delivered) {
    return MSGI::IMsgSender::send(new CMsgUMSPositionWindowReached(windowName, inWindow, direction, windowTimeUs, list),
                                  target, delivered);
}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::CMsgUMSPositionWindowReachedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::~CMsgUMSPositionWindowReachedReceiver() {
    unregisterWindow(std::string());
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::registerWindow(const std::string& windowName,
                                                                                        uint32_t) {
    CWindowManager::getInstance().addReceiver(windowName, this);
}

void CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver::unregisterWindow(
    const std::string& windowName) {
    CWindowManager::getInstance().removeReceiver(windowName, this);
}

namespace {
[[maybe_unused]] MSGI::IMsgChannel& gChannel = CMsgUMSPositionWindowReached::channel();
}  // namespace

}  // namespace UMSI
