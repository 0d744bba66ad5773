#pragma once
// Holds a const object that carries its own reference count (addRef/release).
#include "fatal/assertionfailed.h"

namespace MMU {

template <typename T>
class CRcPtrConst {
public:
    CRcPtrConst() = default;
    CRcPtrConst(const T* object) : object_(object) { addRef(); }
    CRcPtrConst(const CRcPtrConst& other) : object_(other.object_) { addRef(); }
    ~CRcPtrConst() { release(); }

    CRcPtrConst& operator=(const CRcPtrConst& other) {
        if (this != &other) assign(other.object_);
        return *this;
    }
    CRcPtrConst& operator=(const T* object) {
        reset(object);
        return *this;
    }
    void reset(const T* object) {
        if (object != object_) assign(object);
    }
    void release() {
        if (object_ != nullptr) const_cast<T*>(object_)->release();
        object_ = nullptr;
    }

    const T* get() const {
        TQX_CHECK(object_ != nullptr);
        return object_;
    }
    const T* operator->() const {
        TQX_CHECK(object_ != nullptr);
        return object_;
    }
    const T& operator*() const { return *operator->(); }
    bool isNull() const { return object_ == nullptr; }
    bool operator!() const { return object_ == nullptr; }

private:
    void addRef() {
        if (object_ != nullptr) const_cast<T*>(object_)->addRef();
    }
    // The new object is counted before the old one is released: the old one
    // may be what keeps the new one alive.
    void assign(const T* object) {
        const T* old = object_;
        object_ = object;
        addRef();
        if (old != nullptr) const_cast<T*>(old)->release();
    }

    const T* object_ = nullptr;
};

}  // namespace MMU
