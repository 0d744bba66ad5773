#pragma once

namespace FFYI {

// The fabric feed Y messages and script commands.
void registerCreators();

}  // namespace FFYI
