#include "swc/cswcaxisdqp.h"

namespace SWC {

CSwcAxisDQP::CSwcAxisDQP(const char* name) : CSwcLogicalAxis(name) {}

CSwcAxisDQP::~CSwcAxisDQP() = default;

}  // namespace SWC
