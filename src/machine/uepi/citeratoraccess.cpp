/*
 * Counts references for the iterator holders; the template bodies sit here, where the iterator
 * types are complete, and are instantiated explicitly below.
 */
#include "uepi/citeratoraccess.h"

#include "uepi/idesigniterator.h"
#include "uepi/istitchiterator.h"
#include "uepi/istoplayeriterator.h"

namespace UEPI {

template <typename T>
CIteratorAccess<T>::~CIteratorAccess() {
    if (iterator_ != nullptr) iterator_->release();
}

template <typename T>
void CIteratorAccess<T>::assign(T iterator) {
    if (iterator == iterator_) return;
    T old = iterator_;
    iterator_ = iterator;
    // Retaining the new iterator before releasing the old keeps it alive should that release drop
    // another reference to it.
    if (iterator_ != nullptr) iterator_->retain();
    if (old != nullptr) old->release();
}

template class CIteratorAccess<IStitchIterator*>;
template class CIteratorAccess<IStopLayerIterator*>;
template class CIteratorAccess<IDesignIterator*>;

}  // namespace UEPI
