/*
 * Keeps timeouts in a binary min-heap ordered by due time, so the next one due is at index 1. The
 * children of i sit at 2i and 2i+1, and slot 0 stays unused. Insertion moves an item up, removal
 * refills the gap from the end. The heap holds pointers and does not delete the timeouts; it has
 * no lock of its own.
 */
#include "framework/omheap.h"

#include <climits>

#include "framework/omreactive.h"

// One extra slot makes up for the unused slot 0: capacity 3 gives size_ 4 and indexes 1 to 3.
OMHeap::OMHeap(int capacity) : size_((capacity < 1 ? 1 : capacity) + 1) {
    items_ = static_cast<IExfTimeout**>(OMMemoryManager::instance()->allocate(sizeof(IExfTimeout*) * size_));
}

OMHeap::~OMHeap() { OMMemoryManager::instance()->free(items_, sizeof(IExfTimeout*) * size_); }

bool OMHeap::grow() {
    // Keeps the doubling within int. Size 4 becomes 8, raising the room from 3 timeouts to 7.
    if (size_ > INT_MAX / 2) return false;
    const int newSize = 2 * size_;
    auto** items = static_cast<IExfTimeout**>(OMMemoryManager::instance()->allocate(sizeof(IExfTimeout*) * newSize));
    for (int i = 1; i <= count_; ++i) items[i] = items_[i];
    OMMemoryManager::instance()->free(items_, sizeof(IExfTimeout*) * size_);
    items_ = items;
    size_ = newSize;
    return true;
}

bool OMHeap::insert(IExfTimeout* timeout) {
    // insert() does not grow the heap by itself; after false the timeout still belongs to the
    // caller.
    if (count_ + 1 >= size_) {
        OMReactive::notifyError("\n\nHeap overflow\n\n");
        return false;
    }
    items_[++count_] = timeout;
    moveUp(count_);
    return true;
}

IExfTimeout* OMHeap::removeTop() { return count_ ? removeAt(1) : nullptr; }

// The index must lie in 1..count_.
IExfTimeout* OMHeap::removeAt(int index) {
    IExfTimeout* removed = items_[index];
    IExfTimeout* last = items_[count_];
    items_[count_--] = nullptr;
    // False when the last item itself was removed, as nothing is left to refill. Otherwise the
    // moved item may come from another branch, so it can be due before its new parent and need to
    // go up.
    if (index <= count_) {
        items_[index] = last;
        if (index > 1 && last->getDueTime() < items_[index / 2]->getDueTime())
            moveUp(index);
        else
            moveDown(index);
    }
    return removed;
}

int OMHeap::removeCancelled(void (*release)(IExfTimeout* timeout)) {
    int kept = 0;
    int removed = 0;
    for (int i = 1; i <= count_; ++i) {
        IExfTimeout* timeout = items_[i];
        if (timeout->isCancelled()) {
            release(timeout);
            ++removed;
        } else {
            // kept never passes i, so packing overwrites only slots already read.
            items_[++kept] = timeout;
        }
    }
    for (int i = kept + 1; i <= count_; ++i) items_[i] = nullptr;
    count_ = kept;
    // Packing breaks the heap order. Starting at the last parent, each subtree is ordered before
    // its own parent is: with 5 items, indexes 2 and then 1.
    for (int i = count_ / 2; i >= 1; --i) moveDown(i);
    return removed;
}

void OMHeap::moveUp(int index) {
    IExfTimeout* moving = items_[index];
    while (index > 1 && moving->getDueTime() < items_[index / 2]->getDueTime()) {
        items_[index] = items_[index / 2];
        index /= 2;
    }
    items_[index] = moving;
}

void OMHeap::moveDown(int index) {
    IExfTimeout* moving = items_[index];
    for (;;) {
        int child = 2 * index;
        if (child > count_) break;
        // Follows the earlier child, since lifting the later one would put it above a sibling due
        // sooner.
        if (child + 1 <= count_ && items_[child + 1]->getDueTime() < items_[child]->getDueTime()) ++child;
        if (!(items_[child]->getDueTime() < moving->getDueTime())) break;
        items_[index] = items_[child];
        index = child;
    }
    items_[index] = moving;
}
