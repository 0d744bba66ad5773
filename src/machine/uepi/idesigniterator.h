#pragma once
// An iterator over the designs of a combined design.
#include "uepi/irciterator.h"

namespace UEPI {

class IDesign;

class IDesignIterator : public IRCIterator {
public:
    virtual IDesign* getCurrent() = 0;
    virtual IDesign* next() = 0;
};

}  // namespace UEPI
