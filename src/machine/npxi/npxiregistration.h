#pragma once

namespace NPXI {

// The needle position X messages and script commands.
void registerCreators();

}  // namespace NPXI
