#pragma once
// Extra data of a parameter, made on first need: min and max overrides, the
// clamped TEMP copy handed out while TEMP lies outside the overrides, and the
// callbacks told about every change.
#include <cstddef>
#include <vector>

#include "pari/cparameter.h"

namespace PARI {

class CVariant;

class CParameterAdditionalData {
public:
    enum ESlot { MAX_OVERRIDE = 0, MIN_OVERRIDE = 1, CLAMPED_TEMP = 2, SLOT_COUNT = 3 };

    CParameterAdditionalData() = default;
    ~CParameterAdditionalData();
    CParameterAdditionalData(const CParameterAdditionalData&) = delete;
    CParameterAdditionalData& operator=(const CParameterAdditionalData&) = delete;

    CVariant* get(ESlot slot) const { return slots_[slot]; }
    // Counts the new variant up and the old one down; null releases the slot.
    void set(ESlot slot, CVariant* value);
    void copyOverrides(const CParameterAdditionalData& other);

    void notify(CParameter* parameter);
    void addCallback(CParameter::CParameterCB* callback);
    void removeCallback(CParameter::CParameterCB* callback);
    bool hasCallbacks() const { return !callbacks_.empty(); }

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    CVariant* slots_[SLOT_COUNT] = {nullptr, nullptr, nullptr};
    std::vector<CParameter::CParameterCB*> callbacks_;
};

}  // namespace PARI
