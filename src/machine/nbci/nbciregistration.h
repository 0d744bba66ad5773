#pragma once

namespace NBCI {

// The needle-bar clutch messages and its script command.
void registerCreators();

}  // namespace NBCI
