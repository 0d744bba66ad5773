#pragma once

namespace FFXI {

// The fabric feed X messages and script commands.
void registerCreators();

}  // namespace FFXI
