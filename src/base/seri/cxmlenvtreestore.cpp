#include "seri/cxmlenvtreestore.h"

namespace SERI {

void* CXMLENVTreeStore::takeFromNewBlock(Block*& head, size_t size, uint32_t lastCapacity) {
    static_assert(sizeof(Block) <= kHeader);
    static_assert(alignof(CXMLENVElement) <= kHeader && alignof(CXMLENVAttribute) <= kHeader);
    uint32_t capacity = kFirstCapacity;
    if (head != nullptr) capacity = head->capacity * 2 < lastCapacity ? head->capacity * 2 : lastCapacity;
    auto* block = static_cast<Block*>(::operator new(kHeader + size * capacity));
    block->next = head;
    block->used = 1;
    block->capacity = capacity;
    head = block;
    return reinterpret_cast<char*>(block) + kHeader;
}

template <class T>
void CXMLENVTreeStore::release(Block*& head) {
    while (head != nullptr) {
        Block* block = head;
        head = block->next;
        T* objects = reinterpret_cast<T*>(reinterpret_cast<char*>(block) + kHeader);
        for (uint32_t i = 0; i < block->used; ++i) objects[i].~T();
        ::operator delete(block);
    }
}

void CXMLENVTreeStore::clear() {
    release<CXMLENVElement>(elements_);
    release<CXMLENVAttribute>(attributes_);
}

}  // namespace SERI
