#pragma once
// An iterator over stop layers.
#include <vector>

#include "uepi/irciterator.h"

namespace UEPI {

class IStopLayer;

class IStopLayerIterator : public IRCIterator {
public:
    // Fills the new layer order; true when it differs from the present one.
    virtual bool computeColorResequencing(std::vector<int>& order, bool avoidOverlap) = 0;
    virtual IStopLayer* getCurrent() = 0;
    virtual IStopLayer* next() = 0;
};

}  // namespace UEPI
