/*
 * Gives out the elements and attributes of a tree from chained blocks, with one chain for each of
 * the two types. Objects are built in place in their slots and are not freed singly: clear()
 * destroys the used ones and frees the blocks.
 */
#include "seri/cxmlenvtreestore.h"

#include <new>

#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"

namespace SERI {

namespace {
// Blocks grow from a few objects for small documents to sizes that stay
// below the size from which the C library maps each block separately.
constexpr uint32_t kFirstCapacity = 16;
constexpr uint32_t kLastElementCapacity = 512;
constexpr uint32_t kLastAttributeCapacity = 512;

}  // namespace

void* CXMLENVTreeStore::takeFromNewBlock(Block*& head, size_t size, uint32_t lastCapacity) {
    // The first object lies kHeader bytes into the block, so the Block header has to fit in front
    // of it.
    static_assert(sizeof(Block) <= kHeader);
    static_assert(alignof(CXMLENVElement) <= kHeader && alignof(CXMLENVAttribute) <= kHeader);
    uint32_t capacity = kFirstCapacity;
    // Doubles up to the cap: 16, 32, 64, 128, 256, 512, then 512 for each further block.
    if (head != nullptr) capacity = head->capacity * 2 < lastCapacity ? head->capacity * 2 : lastCapacity;
    auto* block = static_cast<Block*>(::operator new(kHeader + size * capacity));
    block->next = head;
    // The first slot goes to the caller at once and counts as used; release() runs a destructor on
    // it, so an object must be built there.
    block->used = 1;
    block->capacity = capacity;
    head = block;
    return reinterpret_cast<char*>(block) + kHeader;
}

CXMLENVElement* CXMLENVTreeStore::newElement() {
    void* place = take(elements_, sizeof(CXMLENVElement), kLastElementCapacity);
    return new (place) CXMLENVElement(this);
}

CXMLENVAttribute* CXMLENVTreeStore::newAttribute() {
    void* place = take(attributes_, sizeof(CXMLENVAttribute), kLastAttributeCapacity);
    return new (place) CXMLENVAttribute;
}

template <class T>
void CXMLENVTreeStore::release(Block*& head) {
    while (head != nullptr) {
        Block* block = head;
        // The link is read before the block that holds it is freed.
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
