#pragma once
// Singly linked list whose nodes come from the framework's memory manager.
#include <new>

#include "framework/ommemorymanager.h"

template <class T>
class OMList {
    struct Node {
        T item;
        Node* next;
    };

public:
    OMList() = default;
    OMList(const OMList& other) {
        for (Node* n = other.first_; n; n = n->next) add(n->item);
    }
    OMList& operator=(const OMList& other) {
        if (this != &other) {
            removeAll();
            for (Node* n = other.first_; n; n = n->next) add(n->item);
        }
        return *this;
    }
    ~OMList() { removeAll(); }

    void add(const T& item) {
        void* mem = OMMemoryManager::instance()->allocate(sizeof(Node));
        Node* node = new (mem) Node{item, nullptr};
        if (last_)
            last_->next = node;
        else
            first_ = node;
        last_ = node;
        ++count_;
    }
    // Unlinks the first node holding item; true when there was one.
    bool remove(const T& item) {
        Node* prev = nullptr;
        for (Node* n = first_; n; prev = n, n = n->next) {
            if (n->item == item) {
                unlink(prev, n);
                return true;
            }
        }
        return false;
    }
    bool removeFirst(T& item) {
        if (!first_) return false;
        item = first_->item;
        unlink(nullptr, first_);
        return true;
    }
    void removeAll() {
        while (first_) unlink(nullptr, first_);
    }
    bool isEmpty() const { return count_ == 0; }
    int getCount() const { return count_; }
    bool contains(const T& item) const {
        for (Node* n = first_; n; n = n->next)
            if (n->item == item) return true;
        return false;
    }
    template <class Fn>
    void forEach(Fn fn) const {
        for (Node* n = first_; n; n = n->next) fn(n->item);
    }

private:
    void unlink(Node* prev, Node* n) {
        if (prev)
            prev->next = n->next;
        else
            first_ = n->next;
        if (last_ == n) last_ = prev;
        --count_;
        n->~Node();
        OMMemoryManager::instance()->free(n, sizeof(Node));
    }

    int count_ = 0;
    Node* first_ = nullptr;
    Node* last_ = nullptr;
};
