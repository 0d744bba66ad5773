#pragma once

namespace TTANG1 {

// The creators of the thread tension's stored classes.
void registerCreators();

}  // namespace TTANG1
