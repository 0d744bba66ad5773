#pragma once
// Ring buffer of items; a growing ring doubles instead of refusing.
#include <cstring>
#include <new>

#include "framework/ommemorymanager.h"
#include "platform/prefetch.h"

template <class T>
class OMQueue {
public:
    explicit OMQueue(bool growing = true, int capacity = 100) : growing_(growing) {
        capacity_ = capacity < 2 ? 2 : capacity;
        items_ = allocateItems(capacity_);
    }
    ~OMQueue() { OMMemoryManager::instance()->free(items_, sizeof(T) * static_cast<std::size_t>(capacity_)); }
    OMQueue(const OMQueue&) = delete;
    OMQueue& operator=(const OMQueue&) = delete;

    bool isEmpty() const { return count_ == 0; }
    // A non-growing ring keeps one slot free; a growing ring is never full.
    bool isFull() const { return !growing_ && count_ + 1 >= capacity_; }
    int getCount() const { return count_; }
    int getCapacity() const { return capacity_; }

    bool put(const T& item) {
        if (isFull()) return false;
        items_[index(count_)] = item;
        ++count_;
        if (growing_ && count_ == capacity_) grow();
        return true;
    }

    // Asks for the line of the slot that many puts ahead, for writing.
    void prefetchSlot(int ahead) const {
        if (count_ + ahead < capacity_) platform::prefetchForWrite(items_ + index(count_ + ahead));
    }

    bool get(T& item) {
        if (count_ == 0) return false;
        item = items_[head_];
        head_ = head_ + 1 == capacity_ ? 0 : head_ + 1;
        --count_;
        return true;
    }

    // Calls visit(item) oldest first; items it answers false for are removed.
    // Appends every item, oldest first, to out and empties the queue.
    template <class Out>
    void takeAll(Out& out) {
        const int first = count_ < capacity_ - head_ ? count_ : capacity_ - head_;
        out.insert(out.end(), items_ + head_, items_ + head_ + first);
        out.insert(out.end(), items_, items_ + (count_ - first));
        head_ = 0;
        count_ = 0;
    }

    template <class Visit>
    void filter(Visit visit) {
        int kept = 0;
        for (int i = 0; i < count_; ++i) {
            T item = items_[index(i)];
            if (visit(item)) items_[index(kept++)] = item;
        }
        count_ = kept;
    }

private:
    static T* allocateItems(int capacity) {
        return static_cast<T*>(OMMemoryManager::instance()->allocate(sizeof(T) * static_cast<std::size_t>(capacity)));
    }
    int index(int offset) const {
        int i = head_ + offset;
        return i >= capacity_ ? i - capacity_ : i;
    }
    void grow() {
        const int newCapacity = 2 * capacity_ + 1;
        T* items = allocateItems(newCapacity);
        for (int i = 0; i < count_; ++i) items[i] = items_[index(i)];
        OMMemoryManager::instance()->free(items_, sizeof(T) * static_cast<std::size_t>(capacity_));
        items_ = items;
        capacity_ = newCapacity;
        head_ = 0;
    }

    bool growing_;
    int head_ = 0;
    int count_ = 0;
    int capacity_;
    T* items_;
};
