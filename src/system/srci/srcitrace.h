#pragma once
// The send trace of the service-test messages: serial number, " >>> ", the
// sender's name, ": " and the text of the value (its number outside the table).
#include <cstdint>
#include <string>

namespace MSGI {
class IMessage;
}
namespace TCSI {
class CTraceSource;
}

namespace SRCI {

void traceSendValue(MSGI::IMessage& message, TCSI::CTraceSource& source, int64_t value, const char* const* texts,
                    int32_t count);

}  // namespace SRCI
