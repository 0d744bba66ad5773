#include "umsi/cmsgumsdisablestart.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace UMSI {

void CMsgUMSDisableStart::describeAttributes(SERI::ISerContext& context) { MSGI::addAttribute(context, "Set", set_); }

namespace {
// The requesters that currently disable the start.
std::mutex gLock;
std::vector<const void*> gDisablers;
}  // namespace

MSGI::Admission CMsgUMSDisableStart::admit() {
    std::lock_guard<std::mutex> guard(gLock);
    auto found = std::find(gDisablers.begin(), gDisablers.end(), senderIdentity_);
    if (set_) {
        if (found == gDisablers.end()) gDisablers.push_back(senderIdentity_);
        return MSGI::Admission::Deliver;
    }
    if (found == gDisablers.end()) return MSGI::Admission::Withhold;
    gDisablers.erase(found);
    return gDisablers.empty() ? MSGI::Admission::Deliver : MSGI::Admission::Withhold;
}

bool CMsgUMSDisableStart::isDisabling(const void* senderIdentity) {
    std::lock_guard<std::mutex> guard(gLock);
    return std::find(gDisablers.begin(), gDisablers.end(), senderIdentity) != gDisablers.end();
}

}  // namespace UMSI
