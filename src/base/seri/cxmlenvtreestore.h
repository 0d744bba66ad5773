#pragma once
// Holds the elements and attributes of one parsed tree in a few large blocks
// instead of one heap block each. A tree is released all at once; the blocks,
// and the objects in them with the room their strings hold, are kept for the
// next tree, so that parsing again allocates only where it needs more.
#include <cstddef>
#include <cstdint>
#include <new>

#include "seri/cxmlenvattribute.h"
#include "seri/cxmlenvelement.h"

namespace SERI {

class CXMLENVTreeStore {
public:
    CXMLENVTreeStore() = default;
    ~CXMLENVTreeStore() { release(); }
    CXMLENVTreeStore(const CXMLENVTreeStore&) = delete;
    CXMLENVTreeStore& operator=(const CXMLENVTreeStore&) = delete;

    // An empty element, or attribute, that lives until clear().
    CXMLENVElement* newElement() {
        CXMLENVElement* element =
            static_cast<CXMLENVElement*>(take(elements_, sizeof(CXMLENVElement), kLastElementCapacity));
        if (element == nullptr) return new (taken(elements_, sizeof(CXMLENVElement))) CXMLENVElement(this);
        element->reset();
        return element;
    }
    CXMLENVAttribute* newAttribute() {
        auto* attribute =
            static_cast<CXMLENVAttribute*>(take(attributes_, sizeof(CXMLENVAttribute), kLastAttributeCapacity));
        if (attribute == nullptr) return new (taken(attributes_, sizeof(CXMLENVAttribute))) CXMLENVAttribute;
        attribute->name.clear();
        attribute->value.clear();
        attribute->next = nullptr;
        return attribute;
    }
    // Ends the tree: every element and attribute handed out is gone.
    void clear() {
        rewind(elements_);
        rewind(attributes_);
    }
    // Destroys every object and releases the blocks.
    void release();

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
        uint32_t capacity;
        // Objects of the block constructed so far, by this tree or an earlier one.
        uint32_t constructed;
    };
    // The blocks of one kind of object, oldest first; the tree fills them in
    // that order.
    struct Blocks {
        Block* first = nullptr;
        Block* last = nullptr;
        // The block being filled and how much of it this tree holds.
        Block* filling = nullptr;
        uint32_t used = 0;
    };

    static char* at(Block* block, size_t size, uint32_t index) {
        return reinterpret_cast<char*>(block) + kHeader + size * index;
    }
    // The next place, when it holds an object of an earlier tree; else null,
    // and taken() gives the place, unconstructed (in a new block if need be).
    static void* take(Blocks& blocks, size_t size, uint32_t lastCapacity) {
        Block* block = blocks.filling;
        if (block != nullptr && blocks.used < block->capacity) {
            if (blocks.used < block->constructed) return at(block, size, blocks.used++);
            return nullptr;
        }
        if (block != nullptr && block->next != nullptr) {
            blocks.filling = block->next;
            blocks.used = 0;
            return take(blocks, size, lastCapacity);
        }
        if (block == nullptr && blocks.first != nullptr) {
            blocks.filling = blocks.first;
            blocks.used = 0;
            return take(blocks, size, lastCapacity);
        }
        addBlock(blocks, size, lastCapacity);
        return nullptr;
    }
    static void* taken(Blocks& blocks, size_t size) {
        ++blocks.filling->constructed;
        return at(blocks.filling, size, blocks.used++);
    }
    static void addBlock(Blocks& blocks, size_t size, uint32_t lastCapacity);
    static void rewind(Blocks& blocks) {
        blocks.filling = nullptr;
        blocks.used = 0;
    }
    template <class T>
    static void release(Blocks& blocks);

    Blocks elements_;
    Blocks attributes_;
};

}  // namespace SERI
