#pragma once

namespace HSCI {

// The hook-position messages and script commands.
void registerCreators();

}  // namespace HSCI
