/*
 * Finds designs and stop layers by walking a newly requested iterator from its start, so a lookup
 * takes time in proportion to the position.
 */
#include "uepi/icombineddesign.h"

#include "uepi/idesigniterator.h"
#include "uepi/istoplayeriterator.h"

namespace UEPI {

IDesign* ICombinedDesign::getDesign(int designId) {
    CDesignIteratorAccess designs = getDesignIterator();
    if (designs.get() == nullptr) return nullptr;
    while (IDesign* design = designs->next()) {
        if (design->getId() == designId) return design;
    }
    return nullptr;
}

IDesign* ICombinedDesign::getDesignAt(short index) {
    CDesignIteratorAccess designs = getDesignIterator();
    if (designs.get() == nullptr || index < 0) return nullptr;
    // A negative index has already been turned away, and i stops at index at the latest, so the
    // short counter cannot overflow.
    for (short i = 0; IDesign* design = designs->next(); ++i) {
        if (i == index) return design;
    }
    return nullptr;
}

IStopLayer* ICombinedDesign::getStopLayerAt(short index) {
    CStopLayerIteratorAccess layers = getStopLayerIterator();
    if (layers.get() == nullptr || index < 0) return nullptr;
    for (short i = 0; IStopLayer* layer = layers->next(); ++i) {
        if (i == index) return layer;
    }
    return nullptr;
}

// Moves the designs one by one without a limit; entries must not be null, and a design listed
// twice is moved twice.
bool ICombinedDesign::transformDesigns(const std::vector<IDesign*>& designs, const CUepTransform& transform) {
    for (IDesign* design : designs) design->transform(transform);
    return true;
}

}  // namespace UEPI
