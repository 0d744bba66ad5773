#pragma once
// The send trace of the UART messages: the bytes in hex.
#include <cstdint>
#include <string>

namespace MSGI {
class IMessage;
}
namespace TCSI {
class CTraceSource;
}

namespace EBYI {

// One level-4 record: serial, " >>> ", sender, ": ", the label, each byte as
// "0x%02X " (after the 34th: " ...", the count and " "), then "ResponseSize: "
// and the value when one is given. Nothing is formatted while level 4 is off.
void traceBytes(TCSI::CTraceSource& source, MSGI::IMessage* message, const char* label, const std::string& bytes,
                const int32_t* responseSize);

// The text of the record above without its head (tests and the executor's traces).
std::string formatBytes(const std::string& bytes);

}  // namespace EBYI
