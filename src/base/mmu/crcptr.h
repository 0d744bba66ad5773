#pragma once
// Holds an object that carries its own reference count (addRef/release).
#include "mmu/crcptrconst.h"
#include "fatal/assertionfailed.h"

namespace MMU {

template <typename T>
class CRcPtr {
public:
    CRcPtr() = default;
    CRcPtr(T* object) : object_(object) { addRef(); }
    CRcPtr(const CRcPtr& other) : object_(other.object_) { addRef(); }
    ~CRcPtr() { release(); }

    CRcPtr& operator=(const CRcPtr& other) {
        if (this != &other) assign(other.object_);
        return *this;
    }
    CRcPtr& operator=(T* object) {
        reset(object);
        return *this;
    }
    void reset(T* object) {
        if (object != object_) assign(object);
    }
    void release() {
        if (object_ != nullptr) object_->release();
        object_ = nullptr;
    }

    T* get() const { return object_; }
    T* operator->() const {
        TQX_CHECK(object_ != nullptr);
        return object_;
    }
    T& operator*() const { return *operator->(); }
    bool isNull() const { return object_ == nullptr; }
    bool operator!() const { return object_ == nullptr; }
    explicit operator bool() const { return object_ != nullptr; }

    CRcPtrConst<T> asConst() const { return CRcPtrConst<T>(object_); }

private:
    void addRef() {
        if (object_ != nullptr) object_->addRef();
    }
    // The new object is counted before the old one is released: the old one
    // may be what keeps the new one alive.
    void assign(T* object) {
        T* old = object_;
        object_ = object;
        addRef();
        if (old != nullptr) old->release();
    }

    T* object_ = nullptr;
};

}  // namespace MMU
