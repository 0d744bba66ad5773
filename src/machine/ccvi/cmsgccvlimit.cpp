#include "ccvi/cmsgccvlimit.h"

#include <cmath>
#include <mutex>

#include "ccvi/ccvitrace.h"

namespace CCVI {

namespace {

// Guards the limit table. Recursive: a synchronous receiver may read a limit
// while the table hands it a change.
std::recursive_mutex& limitLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex();
    return *lock;
}

}  // namespace

void CMsgCCVLimit::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Name", name_);
    MSGI::addAttribute(context, "Value", value_);
    MSGI::addAttribute(context, "Set", set_);
    MSGI::addAttribute(context, "Max", max_);
}

uint32_t CMsgCCVLimit::CMsgCCVLimitSender::send(const std::string& name, double value, bool set, bool max) {
    return sendNew(name, value, set, max, static_cast<const void*>(this));
}

CMsgCCVLimit::CMsgCCVLimitReceiver::~CMsgCCVLimitReceiver() {
    std::lock_guard<std::recursive_mutex> guard(limitLock());
    CLimitManager::getInstance().forgetReceiver(this);
}

void CMsgCCVLimit::CMsgCCVLimitReceiver::registerForLimit(const std::string& name, bool add) {
    CMsgCCVLimit::registerReceiver(name, add, this);
}

bool CMsgCCVLimit::deliver(MSGI::IMsgReceiverList&, MSGI::IMsgReceiver*) {
    std::lock_guard<std::recursive_mutex> guard(limitLock());
    return CLimitManager::getInstance().onMsgCCVLimit(*this);
}

void CMsgCCVLimit::registerReceiver(const std::string& name, bool add, MSGI::IMsgReceiver* receiver) {
    std::lock_guard<std::recursive_mutex> guard(limitLock());
    CLimitManager::getInstance().registerReceiver(name, add, receiver);
}

double CMsgCCVLimit::getLimit(const std::string& name, bool max) {
    std::lock_guard<std::recursive_mutex> guard(limitLock());
    return CLimitManager::getInstance().getLimit(name, max);
}

int32_t CMsgCCVLimit::getLimitAsInt(const std::string& name, bool max) { return toInt(getLimit(name, max)); }

int32_t CMsgCCVLimit::toInt(double value) {
    if (std::isnan(value)) return 0;
    if (value <= -2147483648.0) return INT32_MIN;
    if (value >= 2147483647.0) return INT32_MAX;
    const double rounded = value + 0.5;
    if (rounded >= 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(rounded);
}

bool CMsgCCVLimit::CLimitEntry::apply(CMsgCCVLimit& message) {
    std::map<const void*, double>& requests = message.getMax() ? upper_ : lower_;
    double& inForce = message.getMax() ? upperInForce_ : lowerInForce_;
    if (message.getSet()) {
        requests[message.getRequester()] = message.getValue();
    } else {
        requests.erase(message.getRequester());
    }
    double bound = message.getMax() ? kOpenUpper : kOpenLower;
    for (const auto& request : requests) {
        bound = message.getMax() ? std::min(bound, request.second) : std::max(bound, request.second);
    }
    if (std::fabs(bound - inForce) < 1e-13) return false;
    inForce = bound;
    message.setValue(bound);
    if (receivers_.size() > 0) receivers_.deliver(&message, nullptr);
    return true;
}

CMsgCCVLimit::CLimitManager& CMsgCCVLimit::CLimitManager::getInstance() {
    static CLimitManager* instance = new CLimitManager();
    return *instance;
}

bool CMsgCCVLimit::CLimitManager::onMsgCCVLimit(CMsgCCVLimit& message) {
    if (std::isnan(message.getValue())) {
        // Only a value from outside (host text, a script variable) can be NaN.
        trace(TCSI::TL_ERROR, "CMsgCCVLimit: value of limit '" + message.getName() + "' is not a number, refused");
        return false;
    }
    auto it = entries_.find(message.getName());
    if (it == entries_.end()) {
        if (!message.getSet()) return false;
        it = entries_.try_emplace(message.getName()).first;
    }
    const bool changed = it->second.apply(message);
    removeIfEmpty(it);
    return changed;
}

void CMsgCCVLimit::CLimitManager::registerReceiver(const std::string& name, bool add, MSGI::IMsgReceiver* receiver) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        if (!add) return;
        it = entries_.try_emplace(name).first;
    }
    if (add) {
        it->second.getReceivers().add(receiver);
    } else {
        it->second.getReceivers().remove(receiver);
    }
    removeIfEmpty(it);
}

void CMsgCCVLimit::CLimitManager::forgetReceiver(MSGI::IMsgReceiver* receiver) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        it->second.getReceivers().remove(receiver);
        removeIfEmpty(it);
        it = next;
    }
}

double CMsgCCVLimit::CLimitManager::getLimit(const std::string& name, bool max) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return max ? kOpenUpper : kOpenLower;
    return it->second.getLimit(max);
}

void CMsgCCVLimit::CLimitManager::removeIfEmpty(std::map<std::string, CLimitEntry>::iterator it) {
    if (it->second.isEmpty()) entries_.erase(it);
}

}  // namespace CCVI
