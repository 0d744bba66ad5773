/*
 * Keeps the overrides, the clamped copy and the observer list of one parameter. The variant slots
 * own a counted reference each, while callbacks are plain pointers that their owners must remove
 * before they go away.
 */
#include "pari/cparameteradditionaldata.h"

#include <algorithm>

#include "pari/cvariant.h"
#include "mmu/cuntypedmempool.h"
#include "pari/recordpools.h"
#include "fatal/assertionfailed.h"

namespace PARI {

CParameterAdditionalData::~CParameterAdditionalData() {
    for (CVariant*& slot : slots_) {
        if (slot != nullptr) slot->release();
        slot = nullptr;
    }
}

// The new variant is counted up first, so setting a slot to the variant it already holds cannot
// destroy it.
void CParameterAdditionalData::set(ESlot slot, CVariant* value) {
    if (value != nullptr) value->addRef();
    CVariant* old = slots_[slot];
    slots_[slot] = value;
    if (old != nullptr) old->release();
}

// The clamped copy is left out because reading makes it again when needed.
void CParameterAdditionalData::copyOverrides(const CParameterAdditionalData& other) {
    set(MAX_OVERRIDE, other.slots_[MAX_OVERRIDE]);
    set(MIN_OVERRIDE, other.slots_[MIN_OVERRIDE]);
}

void CParameterAdditionalData::notify(CParameter* parameter) {
    // A copy: a callback may register or unregister callbacks while it runs.
    const std::vector<CParameter::CParameterCB*> callbacks = callbacks_;
    for (CParameter::CParameterCB* cb : callbacks) {
        // Skips a callback that an earlier one removed during this round, as its object may be
        // gone. One added meanwhile waits for the next change.
        if (std::find(callbacks_.begin(), callbacks_.end(), cb) != callbacks_.end()) cb->onParameterChanged(parameter);
    }
}

void CParameterAdditionalData::addCallback(CParameter::CParameterCB* callback) {
    if (callback == nullptr) return;
    // A callback is listed once, so one removal is enough.
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) != callbacks_.end()) return;
    callbacks_.push_back(callback);
}

void CParameterAdditionalData::removeCallback(CParameter::CParameterCB* callback) {
    if (callback == nullptr) return;
    callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

void* CParameterAdditionalData::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CParameterAdditionalData));
    return additionalDataPool().allocate();
}

void CParameterAdditionalData::operator delete(void* block) { additionalDataPool().free(block); }

}  // namespace PARI
