#pragma once
// A turn of a knob of the frame: the encoder's number and the turn on the message bus.
#include <cstdint>

#include "uif/iuifactioncb.h"

namespace UICSim {

class CUISimActionEncoder : public UIF::IUIFActionCB {
public:
    CUISimActionEncoder(int32_t encoder, int32_t value) : encoder_(encoder), value_(value) {}
    void perform(peg::PegThing* source) override;

    int32_t encoder() const { return encoder_; }
    int32_t value() const { return value_; }

private:
    int32_t encoder_;
    int32_t value_;
};

}  // namespace UICSim
