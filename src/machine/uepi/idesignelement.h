#pragma once
// What designs and stop layers have in common.
#include "uepi/citeratoraccess.h"
#include "uepi/cueprect.h"

namespace UEPI {

class IDesignElement {
public:
    virtual ~IDesignElement() = default;
    virtual void clear() = 0;
    // Bounding rectangle of the stitch positions (of the sewn ones only when
    // asked); empty when there is nothing.
    virtual CUepRect getExtent(bool sewnOnly) = 0;
    virtual CStitchIteratorAccess getStitchIterator() = 0;
};

}  // namespace UEPI
