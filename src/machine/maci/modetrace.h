#pragma once
// The one-line trace of the messages that carry a system mode.
#include <cstdint>

namespace MSGI {
class IMessage;
}
namespace TCSI {
class CTraceSource;
}

namespace MACI {

// At level 4: the serial number, " >>> ", the sender's name, ": " and the mode as text.
void traceModeMessage(TCSI::CTraceSource& source, MSGI::IMessage* message, int32_t runMode, int32_t subMode);

}  // namespace MACI
