#pragma once
// A position action that calls one operation of a reference-counted object of the frame, which it
// holds a reference to: the press and release lists of a frame switch reach the object's hands.
#include <cstdint>

#include "uif/iuifactionposcb.h"

namespace UICSim {

template <class Target>
class CUISimCallAction : public UIF::IUIFActionPosCB {
public:
    using Operation = void (Target::*)();

    CUISimCallAction(Target* target, Operation operation) : target_(target), operation_(operation) {
        target_->retain();
    }
    ~CUISimCallAction() override { target_->release(); }
    CUISimCallAction(const CUISimCallAction&) = delete;
    CUISimCallAction& operator=(const CUISimCallAction&) = delete;

    void performAt(peg::PegThing*, int32_t, int32_t) override { (target_->*operation_)(); }

private:
    Target* target_;
    Operation operation_;
};

}  // namespace UICSim
