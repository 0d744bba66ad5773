#include "vfm/ckeystatereflector.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/ckeystatereflectorregistry.h"

namespace VFM {

CKeyStateReflector::CKeyStateReflector(CVirtualFunctionDelegator* delegator, uint16_t keyCode,
                                       const CKeyCodeMapEntry* entry)
    : entry_(entry), keyCode_(keyCode), delegator_(delegator) {
    TQX_CHECK(delegator != nullptr);
}

bool CKeyStateReflector::attach(CRegistryMap* registries, CKeyCodeHandler* handler) {
    CKeyStateReflectorRegistry*& registry = (*registries)[keyCode_];
    if (registry == nullptr) registry = new CKeyStateReflectorRegistry(keyCode_, handler);
    TQX_CHECK(registry != nullptr);
    return registry->addReflector(this);
}

bool CKeyStateReflector::detach(CRegistryMap* registries) {
    auto found = registries->find(keyCode_);
    if (found == registries->end() || found->second == nullptr) return false;
    return found->second->removeReflector(this);
}

bool CKeyStateReflector::onKeyPressed(uint16_t keyCode) {
    handled_ = true;
    if (keyCode == keyCode_) pressed_ = true;
    return delegator_->execute();
}

bool CKeyStateReflector::onKeyReleased(uint16_t keyCode) {
    handled_ = true;
    if (keyCode == keyCode_) pressed_ = false;
    return delegator_->execute();
}

bool CKeyStateReflector::hasPriorityOver(const CKeyStateReflector* a, const CKeyStateReflector* b) {
    TQX_CHECK(a != nullptr && b != nullptr);
    return a->entry_->getPriority() > b->entry_->getPriority();
}

bool CKeyStateReflector::excludes(const CKeyStateReflector* a, const CKeyStateReflector* b) {
    TQX_CHECK(a != nullptr && b != nullptr);
    const std::vector<uint16_t>& exclusive = a->entry_->getXorFunctions();
    return std::find(exclusive.begin(), exclusive.end(), b->entry_->getVirtualFunctionCode()) != exclusive.end();
}

}  // namespace VFM
