/*
 * Walks a chain of designs by their links: next hands out the current design, then steps on, and
 * counting leaves the position untouched.
 */
#include "uepexp/cdesigniterator.h"

#include "uepexp/cdesign.h"

namespace UEPExp {

int CDesignIterator::getCount() {
    int count = 0;
    for (CDesign* design = start_; design != nullptr; design = design->getNext()) ++count;
    return count;
}

UEPI::IDesign* CDesignIterator::getCurrent() { return current_; }

UEPI::IDesign* CDesignIterator::next() {
    CDesign* design = current_;
    if (design != nullptr) current_ = design->getNext();
    return design;
}

}  // namespace UEPExp
