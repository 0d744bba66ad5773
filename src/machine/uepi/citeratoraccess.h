#pragma once
// The holder through which engine iterators are handed out and kept: a copy
// shares the iterator and retains it; the last holder's release deletes it.

namespace UEPI {

class IStitchIterator;
class IStopLayerIterator;
class IDesignIterator;

template <typename T>
class CIteratorAccess {
public:
    CIteratorAccess() = default;
    explicit CIteratorAccess(T iterator) { assign(iterator); }
    CIteratorAccess(const CIteratorAccess& other) { assign(other.iterator_); }
    CIteratorAccess& operator=(const CIteratorAccess& other) {
        assign(other.iterator_);
        return *this;
    }
    CIteratorAccess& operator=(T iterator) {
        assign(iterator);
        return *this;
    }
    virtual ~CIteratorAccess();

    // Nothing when it is the held one; else releases the old and retains the new.
    void assign(T iterator);
    T get() const { return iterator_; }
    T operator->() const { return iterator_; }

private:
    T iterator_ = nullptr;
};

extern template class CIteratorAccess<IStitchIterator*>;
extern template class CIteratorAccess<IStopLayerIterator*>;
extern template class CIteratorAccess<IDesignIterator*>;

using CStitchIteratorAccess = CIteratorAccess<IStitchIterator*>;
using CStopLayerIteratorAccess = CIteratorAccess<IStopLayerIterator*>;
using CDesignIteratorAccess = CIteratorAccess<IDesignIterator*>;

}  // namespace UEPI
