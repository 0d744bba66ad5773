#include "uif/cuifsmallobject.h"

#include "uif/cuifsmallobjectallocator.h"

namespace UIF {

void* CUIFSmallObject::operator new(size_t size) { return CUIFSmallObjectAllocator::instance().allocate(size); }

void CUIFSmallObject::operator delete(void* address, size_t size) {
    CUIFSmallObjectAllocator::instance().release(address, size);
}

}  // namespace UIF
