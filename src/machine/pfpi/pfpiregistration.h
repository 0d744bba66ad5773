#pragma once

namespace PFPI {

// The presser-foot pressure messages and the stepper script commands.
void registerCreators();

}  // namespace PFPI
