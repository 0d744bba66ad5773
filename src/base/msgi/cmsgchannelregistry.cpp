#include "msgi/cmsgchannelregistry.h"

#include <mutex>

#include "msgi/imsgchannel.h"

namespace MSGI {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<IMsgChannel*> channels;
};

Registry& registry() {
    static Registry* registry = new Registry();  // lives until exit, as the channels do
    return *registry;
}

}  // namespace

void CMsgChannelRegistry::enter(IMsgChannel* channel) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.channels.push_back(channel);
}

std::vector<IMsgChannel*> CMsgChannelRegistry::getChannels() {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    return r.channels;
}

void CMsgChannelRegistry::resetForTest() {
    // Outside the registry's lock: a channel may be built inside another's delivery.
    for (IMsgChannel* channel : getChannels()) channel->resetForTest();
}

}  // namespace MSGI
