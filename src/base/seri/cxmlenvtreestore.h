#pragma once
// Holds the elements and attributes of one parsed tree in a few large blocks
// instead of one heap block each, and releases them all together.
#include <cstddef>
#include <cstdint>
#include <new>

#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"

namespace SERI {

class CXMLENVTreeStore {
public:
    CXMLENVTreeStore() = default;
    ~CXMLENVTreeStore() { clear(); }
    CXMLENVTreeStore(const CXMLENVTreeStore&) = delete;
    CXMLENVTreeStore& operator=(const CXMLENVTreeStore&) = delete;

    // An empty element, or attribute, that lives until clear().
    CXMLENVElement* newElement() {
        return new (take(elements_, sizeof(CXMLENVElement), kLastElementCapacity)) CXMLENVElement(this);
    }
    CXMLENVAttribute* newAttribute() {
        return new (take(attributes_, sizeof(CXMLENVAttribute), kLastAttributeCapacity)) CXMLENVAttribute;
    }
    // Destroys every element and attribute and releases the blocks.
    void clear();

private:
    // The objects of a block follow its header, suitably aligned.
    static constexpr size_t kHeader = 16;
    // Blocks grow from a few objects for small documents to sizes that stay
    // below the size from which the C library maps each block separately.
    static constexpr uint32_t kFirstCapacity = 16;
    static constexpr uint32_t kLastElementCapacity = 512;
    static constexpr uint32_t kLastAttributeCapacity = 512;
    struct Block {
        Block* next;
        uint32_t used;
        uint32_t capacity;
    };

    // The next free place of the head block, or of a new one.
    static void* take(Block*& head, size_t size, uint32_t lastCapacity) {
        if (head != nullptr && head->used < head->capacity)
            return reinterpret_cast<char*>(head) + kHeader + size * head->used++;
        return takeFromNewBlock(head, size, lastCapacity);
    }
    static void* takeFromNewBlock(Block*& head, size_t size, uint32_t lastCapacity);
    template <class T>
    static void release(Block*& head);

    Block* elements_ = nullptr;
    Block* attributes_ = nullptr;
};

}  // namespace SERI
