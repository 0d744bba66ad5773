#pragma once
// Min-heap of timeouts on their due time (entries 1..count), growing when full.
#include "framework/iexftimeout.h"
#include "framework/ommemorymanager.h"

class OMHeap {
public:
    explicit OMHeap(int capacity);
    ~OMHeap();
    OMHeap(const OMHeap&) = delete;
    OMHeap& operator=(const OMHeap&) = delete;

    bool isEmpty() const { return count_ == 0; }
    int getCount() const { return count_; }
    int getCapacity() const { return size_ - 1; }
    bool isFull() const { return count_ == size_ - 1; }
    IExfTimeout* top() const { return count_ ? items_[1] : nullptr; }
    IExfTimeout* at(int index) const { return items_[index]; }  // 1..count

    // Doubles the room; false when that is impossible.
    bool grow();
    bool insert(IExfTimeout* timeout);
    IExfTimeout* removeTop();
    IExfTimeout* removeAt(int index);
    // Removes every cancelled timeout, handing each to release; linear.
    int removeCancelled(void (*release)(IExfTimeout* timeout));

private:
    void moveUp(int index);
    void moveDown(int index);

    int count_ = 0;
    int size_;
    IExfTimeout** items_;
};
