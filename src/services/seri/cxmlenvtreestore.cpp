#include "seri/cxmlenvtreestore.h"

#include <new>

#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"

namespace SERI {

namespace {
// The objects of a block follow its header, suitably aligned.
constexpr size_t kHeader = 16;

// Blocks grow from a few objects for small documents to sizes that stay
// below the size from which the C library maps each block separately.
constexpr uint32_t kFirstCapacity = 16;
constexpr uint32_t kLastElementCapacity = 512;
constexpr uint32_t kLastAttributeCapacity = 512;

}  // namespace

static_assert(alignof(CXMLENVElement) <= kHeader && alignof(CXMLENVAttribute) <= kHeader);

void* CXMLENVTreeStore::take(Block*& head, size_t size, uint32_t lastCapacity) {
    static_assert(sizeof(Block) <= kHeader);
    if (head == nullptr || head->used == head->capacity) {
        uint32_t capacity = kFirstCapacity;
        if (head != nullptr) capacity = head->capacity * 2 < lastCapacity ? head->capacity * 2 : lastCapacity;
        auto* block = static_cast<Block*>(::operator new(kHeader + size * capacity));
        block->next = head;
        block->used = 0;
        block->capacity = capacity;
        head = block;
    }
    return static_cast<char*>(static_cast<void*>(head)) + kHeader + size * head->used++;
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
