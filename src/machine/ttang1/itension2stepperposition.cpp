#include "ttang1/itension2stepperposition.h"

namespace TTANG1 {

int32_t ITension2StepperPosition::round(double value) { return static_cast<int32_t>(value + 0.5); }

}  // namespace TTANG1
