#pragma once
// A gesture action; the base ignores every gesture.
#include "uif/cuifgesture.h"
#include "uif/iuifreferencecounted.h"

namespace peg {
class PegThing;
}

namespace UIF {

class IUIFActionGestureCB : public IUIFReferenceCounted {
public:
    virtual void perform(peg::PegThing* /*source*/, const CUIFGesture& /*gesture*/) {}
};

}  // namespace UIF
