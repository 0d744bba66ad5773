#include "ums/ctrigger2encoder.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "ums/cencoder2window.h"
#include "ums/cwindowencodermanager.h"

namespace UMS {

void CTrigger2Encoder::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Trigger", trigger_);
}

void CTrigger2Encoder::init(CWindowEncoderManager* manager, const std::string& name) {
    manager_ = manager;
    name_ = name;
    start_ = stop_ = trigger_;
    size_ = 1;
    inWindow_ = false;
    TQX_CHECK(trigger_ < manager->getEncoderSize());
    edge_ = manager->getEdge(trigger_);
}

void CTrigger2Encoder::onEdge(int32_t, bool forward) { notifyCallbacks(true, forward ? 1 : -1); }

void CTrigger2Encoder::addCallback(CWindowCB* callback, bool notifyNow) {
    const int32_t direction = manager_->getDirection();
    if (callbacks_.empty()) edge_->subscribe(this, true);
    callbacks_.emplace_back(callback, notifyNow);
    if (notifyNow) notifyCallbacks(false, direction);
}

bool CTrigger2Encoder::removeCallback(CWindowCB* callback) {
    auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [&](const auto& e) { return e.first == callback; });
    if (it == callbacks_.end()) return false;
    callbacks_.erase(it);
    if (callbacks_.empty()) edge_->subscribe(this, false);
    return true;
}

}  // namespace UMS
