#pragma once
// A drawn picture as the parameter that carries it (a thumbnail on a catalogue
// entry or in a message box).
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "peg/pegrecords.h"

namespace UICUtil {

// The bitmap's tagged "bmp" (else "peg") stream as the byte-array value of parameter id;
// empty when it cannot be encoded or takes more than 65,535 bytes. The bitmap stays the
// caller's.
MMU::CRcPtr<PARI::CParameter> pictureParameter(uint16_t id, const peg::PegBitmap* bitmap, bool bmp);

}  // namespace UICUtil
