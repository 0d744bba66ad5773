#pragma once
// A plain action: performed with the thing on whose behalf it runs (none from a timer).
#include "uif/iuifreferencecounted.h"

namespace peg {
class PegThing;
}

namespace UIF {

class IUIFActionCB : public IUIFReferenceCounted {
public:
    virtual void perform(peg::PegThing* source) = 0;
};

}  // namespace UIF
