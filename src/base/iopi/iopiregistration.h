#pragma once

namespace IOPI {

// Registers the ramp strategy classes with the global factory, the message
// classes with the message factory and the script commands with the command
// factory.
void registerCreators();

}  // namespace IOPI
