#pragma once

namespace UFYI {

// The upper feed Y messages (no component of the system serves them).
void registerCreators();

}  // namespace UFYI
