#pragma once

namespace TTAI {

// The creators of the thread tension's message classes.
void registerCreators();

}  // namespace TTAI
