#pragma once
// A position action: perform hands the point to performAt unless a class needs the whole record.
#include <cstdint>

#include "uif/cuifposition.h"
#include "uif/iuifreferencecounted.h"

namespace peg {
class PegThing;
}

namespace UIF {

class IUIFActionPosCB : public IUIFReferenceCounted {
public:
    virtual void perform(peg::PegThing* source, const CUIFPosition& position) {
        performAt(source, position.x, position.y);
    }
    virtual void performAt(peg::PegThing* /*source*/, int32_t /*x*/, int32_t /*y*/) {}
};

}  // namespace UIF
