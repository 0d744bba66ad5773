#pragma once

namespace TTAI {

// The creators of the thread tension's message classes and script commands.
void registerCreators();

}  // namespace TTAI
