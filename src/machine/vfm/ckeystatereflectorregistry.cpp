#include "vfm/ckeystatereflectorregistry.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "vfm/ckeycodehandler.h"
#include "vfm/ckeycodemap.h"
#include "vfm/ckeycodemapentry.h"
#include "vfm/ckeystatereflector.h"

namespace VFM {

namespace {
// The start-up key functions: their keys may be down before anything subscribed.
constexpr int32_t kStartupFunctions[] = {29, 28};
}  // namespace

CKeyStateReflectorRegistry::CKeyStateReflectorRegistry(uint16_t keyCode, CKeyCodeHandler* handler) {
    CKeyCodeMap* map = CKeyCodeMap::getInstance();
    for (int32_t function : kStartupFunctions) {
        if (map->hasKeyCode(function, keyCode)) {
            immediate_ = true;
            break;
        }
    }
    // From now on the handler receives the key's state messages; the keys of
    // the start-up functions bring their present key-down at once.
    if (handler != nullptr) handler->subscribeKeyCode(keyCode, immediate_);
}

std::vector<CKeyStateReflector*>& CKeyStateReflectorRegistry::listFor(const CKeyStateReflector* reflector) {
    return reflector->getEntry()->getPriority() > 0 ? prioritized_ : plain_;
}

bool CKeyStateReflectorRegistry::addReflector(CKeyStateReflector* reflector) {
    TQX_CHECK(reflector != nullptr);
    std::vector<CKeyStateReflector*>& list = listFor(reflector);
    if (std::find(list.begin(), list.end(), reflector) != list.end()) return false;
    list.push_back(reflector);
    return true;
}

bool CKeyStateReflectorRegistry::removeReflector(CKeyStateReflector* reflector) {
    TQX_CHECK(reflector != nullptr);
    std::vector<CKeyStateReflector*>& list = listFor(reflector);
    auto found = std::find(list.begin(), list.end(), reflector);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

void CKeyStateReflectorRegistry::onKeyPressed(uint16_t keyCode) { notify(keyCode, true); }

void CKeyStateReflectorRegistry::onKeyReleased(uint16_t keyCode) { notify(keyCode, false); }

void CKeyStateReflectorRegistry::notify(uint16_t keyCode, bool pressed) {
    // Callbacks may unregister (and so take reflectors out of these lists)
    // inside the pass: pass over copies, and skip reflectors taken out since.
    auto stillIn = [](const std::vector<CKeyStateReflector*>& list, const CKeyStateReflector* reflector) {
        return std::find(list.begin(), list.end(), reflector) != list.end();
    };
    const std::vector<CKeyStateReflector*> plain = plain_;
    for (CKeyStateReflector* reflector : plain) {
        if (!stillIn(plain_, reflector)) continue;
        if (pressed) {
            reflector->onKeyPressed(keyCode);
        } else {
            reflector->onKeyReleased(keyCode);
        }
    }
    const std::vector<CKeyStateReflector*> winners = selectWinners();
    for (CKeyStateReflector* reflector : winners) {
        if (!stillIn(prioritized_, reflector) || reflector->isHandled()) continue;
        if (pressed) {
            reflector->onKeyPressed(keyCode);
        } else {
            reflector->onKeyReleased(keyCode);
        }
    }
}

std::vector<CKeyStateReflector*> CKeyStateReflectorRegistry::selectWinners() {
    std::vector<CKeyStateReflector*> winners;
    if (prioritized_.empty()) return winners;
    winners.push_back(prioritized_.front());
    prioritized_.front()->clearHandled();
    for (size_t i = 1; i < prioritized_.size(); ++i) {
        CKeyStateReflector* candidate = prioritized_[i];
        candidate->clearHandled();
        bool excluded = false;
        for (CKeyStateReflector*& winner : winners) {
            if (CKeyStateReflector::excludes(candidate, winner)) {
                excluded = true;
                if (CKeyStateReflector::hasPriorityOver(candidate, winner)) winner = candidate;
            }
        }
        if (!excluded) winners.push_back(candidate);
    }
    return winners;
}

}  // namespace VFM
