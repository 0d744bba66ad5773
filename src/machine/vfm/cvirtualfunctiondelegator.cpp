/*
 * Ties the callbacks of a function to its keys. The first callback attaches the reflectors and
 * removing the last one detaches them, so key events reach the function just while someone wants
 * it. On execute the key rule is checked against the reflectors' present state, and the newest
 * callback runs.
 */
#include "vfm/cvirtualfunctiondelegator.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/ckeystatereflector.h"

namespace VFM {

CVirtualFunctionDelegator::CVirtualFunctionDelegator(const CKeyCodeMapEntry* entry, CRegistryMap* registries,
                                                     CKeyCodeHandler* handler)
    : entry_(entry), registries_(registries), handler_(handler) {
    TQX_CHECK(entry != nullptr);
    for (uint16_t keyCode : entry->getKeyCodes()) reflectors_.push_back(new CKeyStateReflector(this, keyCode, entry));
}

CVirtualFunctionDelegator::~CVirtualFunctionDelegator() {
    for (CKeyStateReflector* reflector : reflectors_) delete reflector;
}

bool CVirtualFunctionDelegator::addCallback(IVirtualFunctionCB* callback) {
    callbacks_.push_back(callback);
    if (callbacks_.size() != 1) return true;
    bool attached = true;
    for (CKeyStateReflector* reflector : reflectors_) {
        // Stops at the first reflector that fails to attach, and that result is returned.
        attached = reflector->attach(registries_, handler_);
        if (!attached) break;
    }
    return attached;
}

bool CVirtualFunctionDelegator::removeCallback(IVirtualFunctionCB* callback) {
    if (callbacks_.empty()) return true;
    // Taken out where it stands: a callback below the newest is never called again.
    auto found = std::find(callbacks_.rbegin(), callbacks_.rend(), callback);
    // The search runs from the newest end, so of a callback added twice the later one goes. A
    // reverse iterator's base lies one element further on, hence the next before base.
    if (found != callbacks_.rend()) callbacks_.erase(std::next(found).base());
    if (!callbacks_.empty()) return true;
    bool detached = true;
    for (CKeyStateReflector* reflector : reflectors_) {
        detached = reflector->detach(registries_);
        if (!detached) break;
    }
    return detached;
}

bool CVirtualFunctionDelegator::isActive() const {
    if (reflectors_.empty()) return false;
    // A single key may fire on either edge: with activation on release, isPressed false equals
    // false and the function is active. Several keys must be down together instead.
    if (reflectors_.size() == 1) return reflectors_.front()->isPressed() == entry_->isActivationOnPressed();
    return std::all_of(reflectors_.begin(), reflectors_.end(),
                       [](const CKeyStateReflector* reflector) { return reflector->isPressed(); });
}

bool CVirtualFunctionDelegator::execute() {
    if (!isActive() || callbacks_.empty()) return false;
    CKeyCodeHandler::requestAudioFeedback(reflectors_.front()->isPressed());
    return callbacks_.back()->execute();
}

}  // namespace VFM
