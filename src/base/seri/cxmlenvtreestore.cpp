#include "seri/cxmlenvtreestore.h"

#include "ossi/globalallocation.h"

namespace SERI {

void CXMLENVTreeStore::addBlock(Blocks& blocks, size_t size, uint32_t lastCapacity) {
    static_assert(sizeof(Block) <= kHeader);
    static_assert(alignof(CXMLENVElement) <= kHeader && alignof(CXMLENVAttribute) <= kHeader);
    uint32_t capacity = kFirstCapacity;
    if (blocks.last != nullptr)
        capacity = blocks.last->capacity * 2 < lastCapacity ? blocks.last->capacity * 2 : lastCapacity;
    // Its objects are constructed in place when first taken: the block needs no fill.
    auto* block = static_cast<Block*>(OSSI::allocateUnfilled(kHeader + size * capacity));
    block->next = nullptr;
    block->capacity = capacity;
    block->constructed = 0;
    if (blocks.last != nullptr)
        blocks.last->next = block;
    else
        blocks.first = block;
    blocks.last = block;
    blocks.filling = block;
    blocks.used = 0;
}

template <class T>
void CXMLENVTreeStore::release(Blocks& blocks) {
    while (blocks.first != nullptr) {
        Block* block = blocks.first;
        blocks.first = block->next;
        T* objects = reinterpret_cast<T*>(at(block, sizeof(T), 0));
        for (uint32_t i = 0; i < block->constructed; ++i) objects[i].~T();
        ::operator delete(block);
    }
    blocks = Blocks{};
}

void CXMLENVTreeStore::release() {
    release<CXMLENVElement>(elements_);
    release<CXMLENVAttribute>(attributes_);
}

}  // namespace SERI
