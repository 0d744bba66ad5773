#pragma once
// Shared ownership of any object with a virtual destructor, counted in a
// separate CCountHolder. An empty pointer owns an empty holder of its own.
#include "mmu/ccountholder.h"
#include "fatal/assertionfailed.h"

namespace MMU {

template <typename T>
class CGenericRcPtr {
public:
    CGenericRcPtr() : holder_(new CCountHolder()) {}
    explicit CGenericRcPtr(T* object) : holder_(new CCountHolder(object)) { addRef(object); }
    CGenericRcPtr(const CGenericRcPtr& other) { share(other); }
    // Takes over the other's share; the other is left without a holder and may
    // only be destroyed.
    CGenericRcPtr(CGenericRcPtr&& other) noexcept : holder_(other.holder_) { other.holder_ = nullptr; }
    ~CGenericRcPtr() {
        if (holder_ != nullptr) reset(get());
    }

    CGenericRcPtr& operator=(const CGenericRcPtr& other) {
        if (this == &other || (holder_ != nullptr && other.holder_ != nullptr && get() == other.get())) return *this;
        // Take the new share first: other may live inside the object released here.
        CGenericRcPtr copy(other);
        if (holder_ != nullptr) reset(get());
        holder_ = copy.holder_;
        copy.holder_ = nullptr;
        return *this;
    }

    CGenericRcPtr& operator=(T* object) {
        if (holder_ != nullptr && object == get()) return *this;
        if (holder_ != nullptr) reset(get());
        holder_ = new CCountHolder(object);
        addRef(object);
        return *this;
    }

    T* operator->() const {
        TQX_CHECK(holder_ != nullptr && holder_->getObject() != nullptr);
        return get();
    }

    T& operator*() const { return *operator->(); }

    T* get() const { return holder_ != nullptr ? static_cast<T*>(holder_->getObject()) : nullptr; }
    bool isNull() const { return get() == nullptr; }
    bool isEmpty() const { return holder_ == nullptr; }

private:
    void share(const CGenericRcPtr& other) {
        T* object = other.get();
        holder_ = object != nullptr ? other.holder_ : new CCountHolder();
        addRef(object);
    }

    void addRef(T* expected) {
        if (holder_->getObject() == nullptr) return;
        holder_->addRef();
        TQX_CHECK(holder_->getObject() == expected && holder_->getCount() != 0);
    }

    // Drops this pointer's share; the last one deletes the object and the holder.
    void reset(T* object) {
        TQX_CHECK(object == holder_->getObject());
        if (holder_->release()) {
            delete object;
            delete holder_;
        }
        holder_ = nullptr;
    }

    CCountHolder* holder_ = nullptr;
};

}  // namespace MMU
