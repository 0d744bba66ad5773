#pragma once
// The intrusive reference count of the framework's shared objects. A new object has count 0;
// whoever keeps it retains it, whoever drops it releases it, and the last release deletes it.
#include <cstdint>

#include "uif/cuifsmallobject.h"

namespace UIF {

class IUIFReferenceCounted : public CUIFSmallObject {
public:
    IUIFReferenceCounted() = default;
    IUIFReferenceCounted(const IUIFReferenceCounted&) = delete;
    IUIFReferenceCounted& operator=(const IUIFReferenceCounted&) = delete;

    ~IUIFReferenceCounted() override;  // fatal unless the count is 0
    virtual void retain();
    virtual void release();  // fatal at a count of 0 or less
    virtual void destroyIfUnreferenced();

    int32_t refCount() const { return count_; }

private:
    int32_t count_ = 0;
};

// Exchanges a retained pointer: the new one is retained, the old one released.
template <class T>
void exchangeRetained(T*& field, T* value) {
    if (field == value) return;
    if (value) value->retain();
    T* old = field;
    field = value;
    if (old) old->release();
}

}  // namespace UIF
