#include "pfei/cmsgpfeiteminitialized.h"

#include "msgi/imsgreceiverlist.h"

namespace PFEI {

void CMsgPFEItemInitialized::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "itemId", itemId_);
    MSGI::addAttribute(context, "itemType", itemType_);
    MSGI::addAttribute(context, "output", output_);
    MSGI::addAttribute(context, "description", description_);
    MSGI::addAttribute(context, "value", value_);
    MSGI::addAttribute(context, "factor", factor_);
    MSGI::addAttribute(context, "rangeMin", rangeMin_);
    MSGI::addAttribute(context, "rangeMax", rangeMax_);
    MSGI::addAttribute(context, "unit", unit_);
}

bool CMsgPFEItemInitialized::deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) {
    bool delivered = false;
    // By index: a synchronous receiver may attach or detach receivers meanwhile.
    for (std::size_t i = 0; i < list.size(); ++i) {
        MSGI::IMsgReceiver* receiver = list.at(i);
        if (target != nullptr && receiver != target) continue;
        // A receiver of every message of the class (a host's copy) has no filter.
        const auto* filtered = dynamic_cast<const CMsgPFEItemInitializedReceiver*>(receiver);
        if (filtered != nullptr && !filtered->passes(itemId_)) continue;
        if (receiver->offer(this)) delivered = true;
    }
    return delivered;
}

bool CMsgPFEItemInitialized::CMsgPFEItemInitializedSender::send(const std::string& itemId, uint32_t itemType,
                                                                bool output, const std::string& description,
                                                                double value, double factor, double rangeMin,
                                                                double rangeMax, const std::string& unit) {
    bool delivered = false;
    MSGI::IMsgSender::send(
        new CMsgPFEItemInitialized(itemId, itemType, output, description, value, factor, rangeMin, rangeMax, unit),
        nullptr, &delivered);
    return delivered;
}

void CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::setItemFilter(const std::string& itemId) {
    std::lock_guard<std::mutex> guard(filterLock_);
    filter_ = itemId;
}

bool CMsgPFEItemInitialized::CMsgPFEItemInitializedReceiver::passes(const std::string& itemId) const {
    std::lock_guard<std::mutex> guard(filterLock_);
    return filter_.empty() || filter_ == itemId;
}

}  // namespace PFEI
