/*
 * Posts a newly allocated message per turn, with the encoder number cut to 16 bits.
 */
#include "uicsim/cuisimactionencoder.h"

#include "msbi/cmsgsimencodervaluechanged.h"
#include "uicsim/simbus.h"

namespace UICSim {

void CUISimActionEncoder::perform(peg::PegThing*) {
    sendOnBus(new MSBI::CMsgSimEncoderValueChanged(static_cast<uint16_t>(encoder_), value_));
}

}  // namespace UICSim
